#pragma once

#include <QObject>
#include <Qt>
#include <functional>

class QWidget;

namespace ostrel {

// What becomes of a key pressed while the focus is somewhere in the main window.
enum class KeyRoute {
  StepClock,  // the left and right arrows shift the clock, whatever has the focus
  Swallow,    // consumed here: it would move the focus, or the Alt+arrow chords
  PassOn,     // goes on to the focused widget as usual
};

// The arrows belong to the clock offset, not to the controls: a click on a button or the
// trackbar must not take them over. The bar has no keyboard navigation either, so Tab, and
// Up and Down on anything but the trackbar, do nothing. Arrows with Alt (or the logo key)
// held are the desktop's chords, not plain key presses, and do nothing as well.
KeyRoute RouteWindowKey(int key, Qt::KeyboardModifiers modifiers, bool toTrackbar);

// Watches the application's key presses and releases, and routes those meant for `window`
// or any widget inside it; `stepClock(key, shift)` runs for the arrows. A release follows its
// press: the release of a routed arrow never reaches the trackbar, so it seeks nothing.
class WindowKeys : public QObject {
 public:
  using ClockKeyHandler = std::function<void(int key, bool shift)>;

  WindowKeys(QWidget& window, ClockKeyHandler stepClock);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  ClockKeyHandler stepClock_;
};

}  // namespace ostrel
