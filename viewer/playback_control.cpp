#include "viewer/playback_control.h"

#include <algorithm>
#include <optional>
#include <string>

#include "track/frame_lookup.h"
#include "video/playback_clock.h"
#include "viewer/open_video.h"

namespace ostrel {
namespace {

// The VideoTime of the graph's playback position, whose percentage the trackbar shows too;
// nothing when the positions cannot be read, and then the callers skip their work: there is
// no position to convert.
std::optional<ClockMs> ReadVideoTime(PlaybackState& state, PlaybackUi& ui) {
  ReferenceTime current = 0;
  ReferenceTime stop = 0;
  if (!state.graph->GetPositions(current, stop)) return std::nullopt;
  ShowPlaybackPercent(ui, current, stop);
  return PositionToVideoTime(current, state.clockOffset);
}

// The trackbar's thumb put on the playback position; false when the positions cannot be read.
bool ShowPositionOnTrackbar(PlaybackState& state, PlaybackUi& ui) {
  return ReadVideoTime(state, ui).has_value();
}

// Where the picture on screen lies in the video: its frame's own time stamp, or the playback
// position for a frame without one; nothing when neither can be read.
std::optional<ReferenceTime> ShownPosition(const PlaybackState& state) {
  if (std::optional<ReferenceTime> framePosition = state.graph->CurrentFramePosition()) {
    return framePosition;
  }
  ReferenceTime current = 0;
  ReferenceTime stop = 0;
  if (!state.graph->GetPositions(current, stop)) return std::nullopt;
  return current;
}

// Redraws the overlays for the current frame unless they show it already, drawn the same way
// through the same picture rectangle with the same options: redrawing that would give the
// very same mask.
void RefreshOverlayForTime(PlaybackState& state, PlaybackUi& ui, ClockMs videoTime) {
  const bool inSync = InSync(CurrentFrameClock(state.trackStore), videoTime);
  const OverlayFrame wanted{state.trackStore.CurrentSlot, inSync, state.videoRect,
                            state.overlayOptions};
  if (state.overlay && state.overlay->shown == wanted) return;
  ui.RefreshOverlay(inSync);
}

void ReportPlaybackError(PlaybackState& state, PlaybackUi& ui, const std::string& reason) {
  if (state.playbackErrorShown) return;
  state.playbackErrorShown = true;
  state.graph->Stop();
  std::string text(kRunFailedText);
  if (!reason.empty()) text += "\n" + reason;
  ui.Messages().Show(UserMessage{text, std::string(kGraphErrorCaption), MessageOwner::MainWindow});
}

// Where the thumb at `widened` percent of `stop` seeks. At 100 % that is the last frame: the
// end itself lies after it, where a seek finds no frame to show, so the picture would stay
// where it was. The middle of that frame, so that rounded time stamps still land in it.
ReferenceTime TrackbarTarget(const PlaybackGraph& graph, std::int64_t widened, ReferenceTime stop) {
  const ReferenceTime interval = graph.FrameInterval().value_or(2);
  const ReferenceTime lastFrame = std::max<ReferenceTime>(stop - interval / 2, 0);
  return std::min(widened * stop / 100, lastFrame);
}

}  // namespace

void ShowPlaybackPercent(PlaybackUi& ui, ReferenceTime current, ReferenceTime stop) {
  if (stop == 0) return;
  ui.SetTrackbarPosition(static_cast<int>(current * 100 / stop));
}

void StartPlayback(PlaybackState& state) {
  if (state.held.graphControl) state.graph->Run();
}

void StopPlayback(PlaybackState& state) {
  if (state.held.graphControl) state.graph->Stop();
}

// A seek moves no tracking frame itself: until the frame sought is shown, the picture still
// shows the frame before, and a capture taken then must be annotated for that one.
void RewindToStart(PlaybackState& state) {
  if (!state.held.graphSeeking) return;
  state.graph->SetPositions(0);
}

void SeekFromTrackbar(PlaybackState& state, PlaybackUi& ui) {
  if (!state.held.graphSeeking) return;
  const int percent = ui.TrackbarPosition();
  ReferenceTime current = 0;
  ReferenceTime stop = 0;
  if (!state.graph->GetPositions(current, stop) || stop == 0) return;
  // The thumb's percentage is widened as an unsigned value, as the slider reports it.
  const auto widened =
      static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(percent)));
  state.graph->SetPositions(TrackbarTarget(*state.graph, widened, stop));
}

void SeekToPosition(PlaybackState& state, PlaybackUi& ui, ReferenceTime target) {
  if (!state.held.graphSeeking) return;
  ReferenceTime current = 0;
  ReferenceTime stop = 0;
  if (!state.graph->GetPositions(current, stop) || stop <= 0) return;
  const ReferenceTime within = std::clamp<ReferenceTime>(target, 0, stop - 1);
  if (!state.graph->SetPositions(within)) return;
  ShowPlaybackPercent(ui, within, stop);
}

std::optional<PlaybackExtent> ReadPlaybackExtent(const PlaybackState& state) {
  if (!state.held.graphSeeking) return std::nullopt;
  ReferenceTime current = 0;
  ReferenceTime stop = 0;
  if (!state.graph->GetPositions(current, stop) || stop <= 0) return std::nullopt;
  const ReferenceTime shown = state.graph->CurrentFramePosition().value_or(current);
  return PlaybackExtent{shown, stop};
}

void PlaybackTick(PlaybackState& state, PlaybackUi& ui) {
  if (!state.held.graphSeeking || !state.held.graphControl) return;
  if (state.graph->GetState() != GraphState::Running) return;
  // Only the trackbar: the tracking frame follows the frames as they are shown, which the
  // playback position, read between two of them, runs ahead of.
  ShowPositionOnTrackbar(state, ui);
}

void FollowShownFrame(PlaybackState& state, PlaybackUi& ui) {
  if (!state.held.graphSeeking) return;
  const std::optional<ReferenceTime> position = ShownPosition(state);
  if (!position) return;
  const ClockMs videoTime = PositionToVideoTime(*position, state.clockOffset);
  // Frame after frame the search goes on from the current one; after a seek back or the
  // loop to the start it searches afresh.
  FollowFrameToTime(state.trackStore, videoTime);
  RefreshOverlayForTime(state, ui, videoTime);
}

void DrainGraphEvents(PlaybackState& state, PlaybackUi& ui) {
  if (!state.held.graphEvents) return;
  while (const std::optional<GraphEvent> event = state.graph->GetEvent()) {
    if (event->code == kEventComplete) {
      RewindToStart(state);
    } else if (event->code == kEventErrorAbort) {
      ReportPlaybackError(state, ui, event->text);
    }
  }
}

void ResyncAfterOffsetChange(PlaybackState& state, PlaybackUi& ui) {
  if (!state.held.graphSeeking) return;
  if (!ShowPositionOnTrackbar(state, ui)) return;
  const std::optional<ReferenceTime> position = ShownPosition(state);
  if (!position) return;
  const ClockMs videoTime = PositionToVideoTime(*position, state.clockOffset);
  FindFrameForTime(state.trackStore, videoTime);
  RefreshOverlayForTime(state, ui, videoTime);
}

void ShowFrameTime(PlaybackState& state, PlaybackUi& ui) {
  if (!state.held.graphSeeking) return;
  const std::optional<ClockMs> videoTime = ReadVideoTime(state, ui);
  if (!videoTime) return;
  // The time is only told: the video plays on and the window takes input while it shows.
  ui.Messages().Show(UserMessage{std::to_string(*videoTime), std::string(kFrameTimeCaption),
                                 MessageOwner::None, true});
}

}  // namespace ostrel
