#pragma once

#include <optional>
#include <string>

#include "overlay/video_rect.h"
#include "track/message_sink.h"
#include "video/playback_graph.h"

namespace ostrel {

// The main window's width and height below the menu bar.
struct ClientSize {
  int width = 0;
  int height = 0;
};

// What the playback operations need of the user interface, and all they touch of it. The
// desktop shell implements it with its widgets; tests record what reaches it.
class PlaybackUi {
 public:
  virtual ~PlaybackUi() = default;

  virtual MessageSink& Messages() = 0;
  // Asks for an existing video file, starting in `folder`; nothing when the user cancels.
  virtual std::optional<std::string> ChooseVideoFile(const std::string& folder) = 0;

  // The control bar as a whole, and its controls that the operations set. A control's own
  // enabled state is meant, whether or not the bar around it is enabled.
  virtual bool ControlBarEnabled() = 0;
  virtual void SetControlBarEnabled(bool enabled) = 0;
  virtual bool GrabberChecked() = 0;
  virtual void SetGrabberChecked(bool checked) = 0;
  virtual bool CaptureEnabled() = 0;
  virtual void SetCaptureEnabled(bool enabled) = 0;
  virtual bool TimeAdjustChecked() = 0;
  // Only the box's mark: nothing else follows, as it does when the user clicks it.
  virtual void SetTimeAdjustChecked(bool checked) = 0;
  virtual void SetOffsetButtonsEnabled(bool enabled) = 0;
  // The trackbar's thumb, 0 to 100 percent of the video.
  virtual int TrackbarPosition() = 0;
  virtual void SetTrackbarPosition(int percent) = 0;

  // Starts (or restarts) the 100 ms playback timer, whose ticks run PlaybackTick.
  virtual void StartPlaybackTimer() = 0;

  // The picture: shows `graph`'s frames in the main window, is placed within its client
  // area, and is hidden and cut loose again.
  virtual void AttachVideoWindow(PlaybackGraph& graph) = 0;
  virtual void PlaceVideoWindow(const VideoRect& place) = 0;
  virtual void DetachVideoWindow() = 0;
  // Lets `graph`'s notifications reach DrainGraphEvents.
  virtual void ConnectGraphEvents(PlaybackGraph& graph) = 0;

  virtual ClientSize ClientAreaSize() = 0;
  virtual int ControlBarHeight() = 0;
  // The work of a size change at the current size: the bar docked, the picture letterboxed.
  virtual void Relayout() = 0;

  // Brings the overlay on screen up to the current frame: the last one taken away, the
  // current frame's drawn (its trajectories only when `inSync`) and shown over the picture.
  virtual void RefreshOverlay(bool inSync) = 0;
  // Tells the playback speed, `text` as SpeedText gives it; empty at the normal speed.
  virtual void ShowSpeed(const std::string& text) = 0;
};

}  // namespace ostrel
