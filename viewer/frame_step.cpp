#include "viewer/frame_step.h"

#include <optional>

#include "viewer/playback_control.h"

namespace ostrel {
namespace {

// Where to seek for the frame next to the one starting at `shown`: the middle of that frame,
// so that time stamps rounded to the 100 ns unit, or a frame a little off the nominal rate,
// still land inside it. Nothing when that frame would lie outside the video.
std::optional<ReferenceTime> StepTarget(ReferenceTime shown, ReferenceTime interval,
                                        ReferenceTime stop, FrameStep step) {
  const ReferenceTime target =
      step == FrameStep::Forward ? shown + interval + interval / 2 : shown - interval / 2;
  if (target < 0 || target >= stop) return std::nullopt;
  return target;
}

}  // namespace

void StepOneFrame(PlaybackState& state, PlaybackUi& ui, FrameStep step) {
  if (!state.held.graphControl || !state.held.graphSeeking) return;
  const std::optional<ReferenceTime> interval = state.graph->FrameInterval();
  if (!interval || *interval <= 0) return;
  if (state.graph->GetState() == GraphState::Running) state.graph->Stop();
  ReferenceTime current = 0;
  ReferenceTime stop = 0;
  if (!state.graph->GetPositions(current, stop)) return;
  // From the frame on screen, which the playback position may have run ahead of.
  const ReferenceTime shown = state.graph->CurrentFramePosition().value_or(current);
  const std::optional<ReferenceTime> target = StepTarget(shown, *interval, stop, step);
  if (!target || !state.graph->SetPositions(*target)) return;
  if (state.graph->GetPositions(current, stop)) ShowPlaybackPercent(ui, current, stop);
}

void TogglePlayback(PlaybackState& state) {
  if (!state.held.graphControl) return;
  if (state.graph->GetState() == GraphState::Running) {
    StopPlayback(state);
  } else {
    StartPlayback(state);
  }
}

}  // namespace ostrel
