/*
 * Turns a horizontal slider into a trackbar that tells when a user's move is done. The press
 * handler records a left press the slider accepted, and the release handler emits `trackEnded`
 * only for such a press. The final release of a navigation key also emits it, and so does a wheel
 * step that changed the value. Key presses first go through `TrackbarStep`, which reverses the
 * vertical and page keys and leaves every other key to the slider.
 */
#include "app/trackbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace ostrel {
namespace {

bool IsNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
  }
}

// The step a key makes where a trackbar's keys differ from a slider's, which moves up the
// range with Up and Page Up.
QAbstractSlider::SliderAction TrackbarStep(int key) {
  // Only these four keys are remapped. Left, Right, Home, End and every other key get
  // SliderNoAction, so the slider handles them itself.
  switch (key) {
    case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Down: return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
    default: return QAbstractSlider::SliderNoAction;
  }
}

}  // namespace

Trackbar::Trackbar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setRange(0, 100);
  // With the range just set this is (100 - 0) / 5 = 20, so Page Up and Page Down move the thumb by
  // 20.
  setPageStep((maximum() - minimum()) / 5);
  setTickPosition(QSlider::NoTicks);
}

void Trackbar::keyPressEvent(QKeyEvent* event) {
  const SliderAction step = TrackbarStep(event->key());
  if (step == SliderNoAction) {
    QSlider::keyPressEvent(event);
    return;
  }
  triggerAction(step);
  event->accept();
}

void Trackbar::mousePressEvent(QMouseEvent* event) {
  QSlider::mousePressEvent(event);
  // The base handler runs first so that `isAccepted` tells whether the slider took the press. A
  // press it did not accept leaves the flag unset.
  if (event->button() == Qt::LeftButton && event->isAccepted()) leftButtonDown_ = true;
}

void Trackbar::mouseReleaseEvent(QMouseEvent* event) {
  QSlider::mouseReleaseEvent(event);
  // A release with no recorded left press emits nothing, for example when the press began
  // somewhere else.
  if (event->button() != Qt::LeftButton || !leftButtonDown_) return;
  leftButtonDown_ = false;
  emit trackEnded();
}

void Trackbar::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases go to the slider. A held key therefore emits `trackEnded` once, on its
  // real release.
  if (!IsNavigationKey(event->key()) || event->isAutoRepeat()) {
    QSlider::keyReleaseEvent(event);
    return;
  }
  event->accept();
  emit trackEnded();
}

void Trackbar::wheelEvent(QWheelEvent* event) {
  const int before = value();
  QSlider::wheelEvent(event);
  // A wheel step at either end of the range leaves the value unchanged and emits nothing.
  if (value() != before) emit trackEnded();
}

}  // namespace ostrel
