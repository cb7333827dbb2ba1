/*
 * Maps speed steps to a playback rate and to the label the window shows, and steps the graph's
 * rate. ChangeSpeed clamps the next step to the limits. It stores the step and shows the label
 * only after the graph accepts the rate, so both stay in line with the graph.
 */
#include "viewer/playback_speed.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

// For example, step -3 gives 0.125 and step 2 gives 4.
double PlaybackRate(std::int32_t speedStep) { return std::ldexp(1.0, speedStep); }

std::string SpeedText(std::int32_t speedStep) {
  if (speedStep == 0) return {};
  // Step 2 gives "4x"; a negative step such as -3 gives "1/8x".
  if (speedStep > 0) return std::to_string(1 << speedStep) + "x";
  return "1/" + std::to_string(1 << -speedStep) + "x";
}

void ChangeSpeed(PlaybackState& state, PlaybackUi& ui, SpeedChange change) {
  if (!state.held.graphSeeking) return;
  const std::int32_t wanted = std::clamp(state.speedStep + (change == SpeedChange::Faster ? 1 : -1),
                                         kSlowestSpeedStep, kFastestSpeedStep);
  // At a limit the clamp gives back the current step, and the graph is not asked at all.
  if (wanted == state.speedStep || !state.graph->SetRate(PlaybackRate(wanted))) return;
  state.speedStep = wanted;
  ui.ShowSpeed(SpeedText(wanted));
}

}  // namespace ostrel
