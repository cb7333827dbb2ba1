#include "app/window_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "app/trackbar.h"

namespace ostrel {

KeyRoute RouteWindowKey(int key, Qt::KeyboardModifiers modifiers, bool toTrackbar) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      return modifiers & (Qt::AltModifier | Qt::MetaModifier) ? KeyRoute::Swallow
                                                              : KeyRoute::StepClock;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyRoute::Swallow;
    case Qt::Key_Up:
    case Qt::Key_Down: return toTrackbar ? KeyRoute::PassOn : KeyRoute::Swallow;
    default: return KeyRoute::PassOn;
  }
}

WindowKeys::WindowKeys(QWidget& window, ClockKeyHandler stepClock)
    : QObject(&window), window_(window), stepClock_(std::move(stepClock)) {
  qApp->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  if (!watched->isWidgetType()) return false;
  auto* target = static_cast<QWidget*>(watched);
  if (target->window() != &window_) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool toTrackbar = qobject_cast<Trackbar*>(target) != nullptr;
  const KeyRoute route = RouteWindowKey(key->key(), key->modifiers(), toTrackbar);
  if (route == KeyRoute::PassOn) return false;
  if (route == KeyRoute::StepClock && type == QEvent::KeyPress) {
    stepClock_(key->key(), key->modifiers().testFlag(Qt::ShiftModifier));
  }
  return true;
}

}  // namespace ostrel
