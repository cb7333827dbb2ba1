#pragma once

#include <QObject>
#include <Qt>
#include <functional>
#include <optional>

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

// The keys that move through the video: "." and "," a frame forward and back, Space plays or
// stops, Home goes to the start, "]" and "[" double and halve the speed; with them "0", which
// fits a zoomed picture again. They belong to the video wherever the focus is (the trackbar is
// not moved by Home), except Space on a focused button or box, which presses that control as
// it always has. Pressed with Ctrl, Alt, Shift or the logo key they are none of these.
enum class MoveKey { NextFrame, PreviousFrame, PlayOrStop, ToStart, Faster, Slower, FitPicture };
std::optional<MoveKey> MoveKeyFor(int key, Qt::KeyboardModifiers modifiers);

// Watches the application's key presses and releases, and routes those meant for `window`
// or any widget inside it; `stepClock(key, shift)` runs for the arrows, `move(key)` for the
// keys that move through the video (which, without it, are consumed without effect). A release
// follows its press: the release of a routed arrow never reaches the trackbar, so it seeks nothing.
class WindowKeys : public QObject {
 public:
  using ClockKeyHandler = std::function<void(int key, bool shift)>;
  using MoveKeyHandler = std::function<void(MoveKey key)>;

  WindowKeys(QWidget& window, ClockKeyHandler stepClock, MoveKeyHandler move = {});

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  ClockKeyHandler stepClock_;
  MoveKeyHandler move_;
};

}  // namespace ostrel
