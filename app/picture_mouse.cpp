/*
 * Turns mouse events on the picture and on the client area around it into the four handlers,
 * through event filters on both widgets. Events on the picture are consumed here, while on the
 * client area only left presses and releases are watched and then passed on. Press, move and
 * release share pressedAt_, lastAt_ and dragging_: a press records where it began, a move past the
 * platform's drag distance makes it a drag, and a release without a drag reports a click. Every
 * position reaches a handler in client-area pixels.
 */
#include "app/picture_mouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <utility>

namespace ostrel {

// Parenting to the picture ties the filter's lifetime to the picture widget.
PictureMouse::PictureMouse(QWidget& clientArea, QWidget& picture, Handlers handlers)
    : QObject(&picture),
      clientArea_(clientArea),
      picture_(picture),
      handlers_(std::move(handlers)) {
  // Both filters are needed, since a click beside a zoomed picture lands on the client area rather
  // than on the picture.
  picture_.installEventFilter(this);
  clientArea_.installEventFilter(this);
}

QPoint PictureMouse::InClientArea(const QObject* watched, const QMouseEvent& event) const {
  const QPoint local = event.position().toPoint();
  // A point on the picture is shifted by the picture's offset within the client area; one on the
  // client area is already there.
  return watched == &picture_ ? picture_.mapTo(&clientArea_, local) : local;
}

bool PictureMouse::eventFilter(QObject* watched, QEvent* event) {
  // Whatever OnPicture returns true for never reaches the picture itself.
  if (watched == &picture_) return OnPicture(*event);
  if (watched == &clientArea_) return OnClientArea(*event);
  return false;
}

bool PictureMouse::OnPicture(QEvent& event) {
  switch (event.type()) {
    case QEvent::Wheel: {
      const auto& wheel = static_cast<const QWheelEvent&>(event);
      // Only the vertical wheel zooms; a sideways tilt gives a y of 0 and is consumed without
      // effect.
      const int delta = wheel.angleDelta().y();
      if (delta != 0 && handlers_.zoom) {
        handlers_.zoom(picture_.mapTo(&clientArea_, wheel.position().toPoint()), delta);
      }
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      const auto& mouse = static_cast<const QMouseEvent&>(event);
      // Double clicks of other buttons are consumed and do nothing.
      if (mouse.button() != Qt::LeftButton) return true;
      // The release that ends the double click is no click of its own.
      pressedAt_.reset();
      if (handlers_.fit) handlers_.fit();
      return true;
    }
    case QEvent::MouseMove: {
      const auto& mouse = static_cast<const QMouseEvent&>(event);
      // A move with no press recorded, such as after a double click, or without the left button
      // held does nothing.
      if (!pressedAt_ || !mouse.buttons().testFlag(Qt::LeftButton)) return true;
      const QPoint at = InClientArea(&picture_, mouse);
      // With a drag distance of 10, a press at (100,100) and a move to (104,105) measure 9 and do
      // nothing; a move to (106,105) measures 11, starts the drag and pans by (6,5) at once.
      if (!dragging_ && (at - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        return true;
      }
      // The first move of a drag takes the picture all the way from the press.
      const QPoint from = dragging_ ? lastAt_ : *pressedAt_;
      dragging_ = true;
      lastAt_ = at;
      // Later moves pan by the step since the last move; a move that ends where the last did sends
      // nothing.
      if (handlers_.pan && at != from) handlers_.pan(at - from);
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      OnButton(static_cast<const QMouseEvent&>(event), &picture_);
      return true;
    default: return false;
  }
}

bool PictureMouse::OnClientArea(QEvent& event) {
  const QEvent::Type type = event.type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
  OnButton(static_cast<const QMouseEvent&>(event), &clientArea_);
  // Returning false lets the client area and its children still handle the press or release.
  return false;
}

void PictureMouse::OnButton(const QMouseEvent& mouse, const QObject* watched) {
  if (mouse.button() != Qt::LeftButton) return;
  const QPoint at = InClientArea(watched, mouse);
  if (mouse.type() == QEvent::MouseButtonPress) {
    pressedAt_ = at;
    lastAt_ = at;
    dragging_ = false;
    return;
  }
  // A release without a recorded press, or one that ends a drag, is no click; the click is
  // reported where the button came up.
  const bool clicked = pressedAt_ && !dragging_;
  pressedAt_.reset();
  dragging_ = false;
  if (clicked && handlers_.click) handlers_.click(at);
}

}  // namespace ostrel
