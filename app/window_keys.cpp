/*
 * Decides what each key pressed inside the main window does, then acts on it. Two pure functions
 * classify a key. `MoveKeyFor` names a video move, and `RouteWindowKey` says whether the key steps
 * the clock, is swallowed or passes on. `WindowKeys` filters every key event in the application,
 * keeps those sent to widgets in its window, and tries the move keys first. It calls a handler
 * only on the press, but consumes the press and the release alike.
 */
#include "app/window_keys.h"

#include <QAbstractButton>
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
      // Only Alt and the logo key make an arrow a chord. Shift or Ctrl arrows still step the
      // clock, with Shift passed to the handler.
      return modifiers & (Qt::AltModifier | Qt::MetaModifier) ? KeyRoute::Swallow
                                                              : KeyRoute::StepClock;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyRoute::Swallow;
    case Qt::Key_Up:
    // The trackbar keeps Up and Down for its own steps. On any other widget they are swallowed.
    case Qt::Key_Down: return toTrackbar ? KeyRoute::PassOn : KeyRoute::Swallow;
    default: return KeyRoute::PassOn;
  }
}

std::optional<MoveKey> MoveKeyFor(int key, Qt::KeyboardModifiers modifiers) {
  // The keypad flag alone is allowed, so the keypad's "0" and "." count. Any other modifier makes
  // the key no move.
  if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
  switch (key) {
    case Qt::Key_Period: return MoveKey::NextFrame;
    case Qt::Key_Comma: return MoveKey::PreviousFrame;
    case Qt::Key_Space: return MoveKey::PlayOrStop;
    case Qt::Key_Home: return MoveKey::ToStart;
    case Qt::Key_BracketRight: return MoveKey::Faster;
    case Qt::Key_BracketLeft: return MoveKey::Slower;
    case Qt::Key_0: return MoveKey::FitPicture;
    default: return std::nullopt;
  }
}

WindowKeys::WindowKeys(QWidget& window, ClockKeyHandler stepClock, MoveKeyHandler move)
    : QObject(&window), window_(window), stepClock_(std::move(stepClock)), move_(std::move(move)) {
  // Filtering at application level sees each key before the focused widget does.
  qApp->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  if (!watched->isWidgetType()) return false;
  auto* target = static_cast<QWidget*>(watched);
  // Keys sent to other top-level windows, such as a message box, pass untouched.
  if (target->window() != &window_) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // A focused button or box keeps Space, as the desktop's controls do: it presses them.
  const std::optional<MoveKey> move = MoveKeyFor(key->key(), key->modifiers());
  const bool toButton = qobject_cast<QAbstractButton*>(target) != nullptr;
  // The release is consumed with the press, which it would otherwise end on the control.
  if (move && !(*move == MoveKey::PlayOrStop && toButton)) {
    if (type == QEvent::KeyPress && move_) move_(*move);
    // Both the press and the release are consumed. An auto-repeated press calls the handler again.
    return true;
  }
  const bool toTrackbar = qobject_cast<Trackbar*>(target) != nullptr;
  // Reached for every key that is not a move key, and for Space on a button.
  const KeyRoute route = RouteWindowKey(key->key(), key->modifiers(), toTrackbar);
  if (route == KeyRoute::PassOn) return false;
  if (route == KeyRoute::StepClock && type == QEvent::KeyPress) {
    stepClock_(key->key(), key->modifiers().testFlag(Qt::ShiftModifier));
  }
  // A swallowed key, and the release of a clock arrow, are consumed without any call.
  return true;
}

}  // namespace ostrel
