#include "viewer/open_video.h"

#include <filesystem>
#include <string>

#include "clock/time_log.h"
#include "track/frame_lookup.h"
#include "track/track_data.h"
#include "viewer/offset_controls.h"
#include "viewer/playback_speed.h"

namespace ostrel {
namespace {

void ShowGraphError(PlaybackUi& ui, std::string_view text) {
  ui.Messages().Show(
      UserMessage{std::string(text), std::string(kGraphErrorCaption), MessageOwner::MainWindow});
}

// The tracking data of the chosen file, its summary along the clock for the timeline, and the
// frame for playback position 0.
void LoadTracking(PlaybackState& state, PlaybackUi& ui, const std::string& path) {
  // Missing files are reported by the loaders; the video opens without them.
  LoadTrackData(state.trackStore, path, ui.Messages());
  const std::uint64_t load = state.timeline.load + 1;
  state.timeline = SummariseTracking(state.trackStore);
  state.timeline.load = load;
  // What the overlay remembers, and the trajectory followed, point into the store it had before.
  if (state.overlay) ForgetOverlay(*state.overlay);
  state.overlayOptions.followed.reset();
  FindFrameForTime(state.trackStore, state.clockOffset.startMs);
}

// What an Open takes from the control bar before it asks for the file, and gives back when it
// ends before anything of the open video was touched: the video plays on, so its controls stay.
struct ControlBarSettings {
  bool enabled = false;
  bool grabberChecked = false;
  bool captureEnabled = false;
};

ControlBarSettings TakeControlBar(PlaybackUi& ui) {
  const ControlBarSettings before{ui.ControlBarEnabled(), ui.GrabberChecked(), ui.CaptureEnabled()};
  ui.SetControlBarEnabled(false);
  ui.SetGrabberChecked(false);
  ui.SetCaptureEnabled(false);
  return before;
}

void GiveBackControlBar(PlaybackUi& ui, const ControlBarSettings& before) {
  ui.SetGrabberChecked(before.grabberChecked);
  ui.SetCaptureEnabled(before.captureEnabled);
  ui.SetControlBarEnabled(before.enabled);
}

// A time adjustment under way belongs to the video it was made on: it is finished as the user
// finishes it, by clearing the box, which saves it to timeadj.log in that video's folder
// before the new video's log replaces the correction.
void FinishTimeAdjustment(PlaybackState& state, PlaybackUi& ui) {
  if (!ui.TimeAdjustChecked()) return;
  ui.SetTimeAdjustChecked(false);
  ToggleTimeAdjustment(state, ui);
}

bool MakeGraph(PlaybackState& state, PlaybackUi& ui) {
  ReleaseGraph(state, ui);
  state.playbackErrorShown = false;
  state.graph = state.createGraph ? state.createGraph() : nullptr;
  if (!state.graph) {
    ShowGraphError(ui, kGraphCreateFailedText);
    return false;
  }
  // The grabber is part of every graph here.
  state.held.frameGrabber = true;
  return true;
}

void TakeGrabberFormat(PlaybackState& state) {
  const std::optional<BitmapInfoHeader> connected = state.graph->GetConnectedMediaType();
  state.GrabberFormat.reset();
  // Buffering goes on although the "Grabber" box was just cleared: a capture needs a frame.
  state.graph->SetBufferSamples(true);
  // A rendered graph always has a format; without one nothing can be captured.
  if (connected) state.GrabberFormat = *connected;
}

bool ShowPicture(PlaybackState& state, PlaybackUi& ui) {
  ui.AttachVideoWindow(*state.graph);
  state.held.videoWindow = true;
  std::int32_t width = 0;
  std::int32_t height = 0;
  const bool sized = state.graph->GetVideoSize(width, height);
  if (!sized) {
    ShowGraphError(ui, kVideoSizeFailedText);
    return false;
  }
  state.videoSize = VideoSize{width, height};
  // Above the bar until the final layout letterboxes it.
  const ClientSize client = ui.ClientAreaSize();
  ui.PlaceVideoWindow(VideoRect{0, 0, client.width, client.height - ui.ControlBarHeight()});
  return true;
}

void StartGraph(PlaybackState& state, PlaybackUi& ui) {
  ui.ConnectGraphEvents(*state.graph);
  state.held.graphEvents = true;
  state.held.graphControl = true;
  if (state.graph->Run()) {
    ui.SetControlBarEnabled(true);
    ui.StartPlaybackTimer();
  } else {
    // Reported, and the Open goes on: the picture is still laid out and can be sought.
    ShowGraphError(ui, kRunFailedText);
  }
  state.held.graphSeeking = true;
  if (state.speedStep != 0) state.graph->SetRate(PlaybackRate(state.speedStep));
}

}  // namespace

void ReleaseGraph(PlaybackState& state, PlaybackUi& ui) {
  if (state.held.videoWindow) ui.DetachVideoWindow();
  if (state.graph) state.graph->Stop();
  // Its queued notifications and frames die with it.
  state.graph.reset();
  state.held = GraphReferences{};
}

void OpenVideo(PlaybackState& state, PlaybackUi& ui) {
  const ControlBarSettings before = TakeControlBar(ui);
  const std::optional<std::string> path = ui.ChooseVideoFile(state.WorkingFolder);
  if (!path) {
    GiveBackControlBar(ui, before);
    return;
  }
  const std::string chosenFolder = std::filesystem::path(*path).parent_path().string();
  // Read aside first: a video without a log is not opened and the one playing keeps its clock.
  ClockOffset offset = state.clockOffset;
  if (!ReadTimeLog(offset, *path, ui.Messages())) {
    state.WorkingFolder = chosenFolder;
    GiveBackControlBar(ui, before);
    return;
  }
  FinishTimeAdjustment(state, ui);
  state.WorkingFolder = chosenFolder;
  state.clockOffset = offset;
  state.videoPath = *path;
  LoadTracking(state, ui, *path);
  if (!MakeGraph(state, ui)) return;
  if (!state.graph->RenderFile(*path)) {
    ShowGraphError(ui, kRenderFailedText);
    return;
  }
  TakeGrabberFormat(state);
  if (!ShowPicture(state, ui)) return;
  StartGraph(state, ui);
  ui.Relayout();
}

}  // namespace ostrel
