/*
 * Routes menu and control-bar commands, the window's own keys and the keys that move through the
 * video to the matching ShellHandlers method, each with a plain switch or test and no state of its
 * own. Each input reaches at most one handler.
 */
#include "app/shell_dispatch.h"

#include <Qt>

#include "app/command_ids.h"

namespace ostrel {

void DispatchCommand(int id, bool shift, ShellHandlers& handlers) {
  switch (id) {
    case kCommandExit: return handlers.ExitViewer();
    case kCommandOpenVideo: return handlers.OpenVideo();
    case kControlStop: return handlers.StopPlayback();
    case kControlPlay: return handlers.StartPlayback();
    case kControlRewind: return handlers.RewindToStart();
    // Both offset buttons pass Shift on; only the trigger tells StepOffset which of them was
    // pressed.
    case kControlOffsetEarlier: return handlers.StepOffset(OffsetTrigger::LeftButton, shift);
    case kControlOffsetLater: return handlers.StepOffset(OffsetTrigger::RightButton, shift);
    case kControlGrabber: return handlers.ToggleGrabber();
    case kControlCapture: return handlers.Capture();
    case kControlTimeAdjust: return handlers.ToggleTimeAdjustment();
    case kControlFrameTime: return handlers.ShowFrameTime();
    // An unknown id still reaches the implementation, through IgnoreCommand, rather than being
    // dropped here.
    default: return handlers.IgnoreCommand(id);
  }
}

void DispatchKey(int key, bool shift, ShellHandlers& handlers) {
  if (key == Qt::Key_Left) return handlers.StepOffset(OffsetTrigger::LeftArrowKey, shift);
  // Any key other than the two arrows returns without calling a handler.
  if (key == Qt::Key_Right) return handlers.StepOffset(OffsetTrigger::RightArrowKey, shift);
}

void DispatchMoveKey(MoveKey key, ShellHandlers& handlers) {
  // The switch has no default, so a MoveKey value not listed reaches no handler.
  switch (key) {
    case MoveKey::NextFrame: return handlers.StepFrame(FrameStep::Forward);
    case MoveKey::PreviousFrame: return handlers.StepFrame(FrameStep::Back);
    case MoveKey::PlayOrStop: return handlers.TogglePlayback();
    case MoveKey::ToStart: return handlers.RewindToStart();
    case MoveKey::Faster: return handlers.ChangeSpeed(SpeedChange::Faster);
    case MoveKey::Slower: return handlers.ChangeSpeed(SpeedChange::Slower);
    case MoveKey::FitPicture: return handlers.FitPicture();
  }
}

}  // namespace ostrel
