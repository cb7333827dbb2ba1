#pragma once

#include "app/window_keys.h"
#include "clock/offset_steps.h"
#include "viewer/frame_step.h"
#include "viewer/playback_speed.h"

namespace ostrel {

// What the main window does for each entry of its dispatch tables. The window decides
// which entry an input reaches (DispatchCommand, DispatchKey); an implementation decides
// what the entry does, and checks for itself whether the open video has what the entry
// needs (a running graph, a grabber, ...), doing nothing when it has not.
class ShellHandlers {
 public:
  virtual ~ShellHandlers() = default;

  virtual void ExitViewer() = 0;     // command 11
  virtual void OpenVideo() = 0;      // command 12
  virtual void StopPlayback() = 0;   // 1001
  virtual void StartPlayback() = 0;  // 1002
  virtual void RewindToStart() = 0;  // 1003
  // The arrow keys and the buttons 1004 and 1005; each step is followed by a resync of the
  // overlays with the picture.
  virtual void StepOffset(OffsetTrigger trigger, bool shift) = 0;
  virtual void ToggleGrabber() = 0;         // 1008
  virtual void Capture() = 0;               // 1009
  virtual void ToggleTimeAdjustment() = 0;  // 1010
  virtual void ShowFrameTime() = 0;         // 1011
  virtual void PlaybackTick() = 0;          // every tick of the playback timer
  virtual void SeekFromTrackbar() = 0;      // the end of a slider move
  virtual void DrainGraphEvents() = 0;      // the graph has events waiting
  // The picture shows another frame, or was laid out anew at another size.
  virtual void FollowShownFrame() = 0;
  virtual void StepFrame(FrameStep step) = 0;        // the "." and "," keys
  virtual void TogglePlayback() = 0;                 // Space
  virtual void ChangeSpeed(SpeedChange change) = 0;  // "]" and "["
  // The "0" key: a zoomed picture fitted again. Handlers that show no picture of their own
  // have nothing to fit.
  virtual void FitPicture() {}
  // A command without a handler (the accelerators' 10, the never-enabled 1007 and 1012,
  // anything unknown): it is consumed and has no effect.
  virtual void IgnoreCommand(int id) = 0;
};

// Which handler a command of the menu, the accelerators or the control bar reaches.
// `shift` is whether Shift was held for the input being handled; only the offset buttons
// look at it.
void DispatchCommand(int id, bool shift, ShellHandlers& handlers);

// Keys the main window handles: the left and right arrows, wherever the focus is in the
// window, step the clock offset; every other key that reaches the window itself is consumed
// without effect. `key` is a Qt::Key.
void DispatchKey(int key, bool shift, ShellHandlers& handlers);

// Which handler a key that moves through the video reaches; Home rewinds as "<<" does.
void DispatchMoveKey(MoveKey key, ShellHandlers& handlers);

}  // namespace ostrel
