/*
 * Answers each shell command by forwarding it to the free function of the same purpose. Each call
 * passes the main window's state and, where needed, a `ViewerUi` built over the same window and
 * file chooser. The window is held by reference and must outlive the handlers.
 */
#include "app/viewer_handlers.h"

#include "app/main_window.h"
#include "viewer/capture_control.h"
#include "viewer/offset_controls.h"
#include "viewer/open_video.h"
#include "viewer/playback_control.h"

namespace ostrel {

// `ui_` is built with the window and the chooser, and it is the only place the chooser is kept.
ViewerHandlers::ViewerHandlers(MainWindow& window, FileChooser chooseFile)
    : window_(window), ui_(window, std::move(chooseFile)) {}

void ViewerHandlers::ExitViewer() { window_.close(); }

// The `ostrel::` qualification is needed because each member function hides the namespace function
// of the same name.
void ViewerHandlers::OpenVideo() { ostrel::OpenVideo(window_.state(), ui_); }

void ViewerHandlers::StopPlayback() { ostrel::StopPlayback(window_.state()); }

void ViewerHandlers::StartPlayback() { ostrel::StartPlayback(window_.state()); }

void ViewerHandlers::RewindToStart() { ostrel::RewindToStart(window_.state()); }

void ViewerHandlers::StepOffset(OffsetTrigger trigger, bool shift) {
  // The shell's offset command goes to the clock offset step, with the trigger and Shift state
  // passed unchanged.
  StepClockOffset(window_.state(), ui_, trigger, shift);
}

void ViewerHandlers::ToggleGrabber() { ostrel::ToggleGrabber(window_.state(), ui_); }

void ViewerHandlers::CaptureFrame() { ostrel::CaptureFrame(window_.state(), ui_); }

void ViewerHandlers::ToggleTimeAdjustment() { ostrel::ToggleTimeAdjustment(window_.state(), ui_); }

void ViewerHandlers::ShowFrameTime() { ostrel::ShowFrameTime(window_.state(), ui_); }

void ViewerHandlers::PlaybackTick() { ostrel::PlaybackTick(window_.state(), ui_); }

void ViewerHandlers::SeekFromTrackbar() { ostrel::SeekFromTrackbar(window_.state(), ui_); }

void ViewerHandlers::DrainGraphEvents() { ostrel::DrainGraphEvents(window_.state(), ui_); }

// The command's number is dropped and nothing happens.
void ViewerHandlers::IgnoreCommand(int) {}

// Returned as the shell's interface, so the caller sees only `ShellHandlers`.
std::unique_ptr<ShellHandlers> MakeViewerHandlers(MainWindow& window, FileChooser chooseFile) {
  return std::make_unique<ViewerHandlers>(window, std::move(chooseFile));
}

}  // namespace ostrel
