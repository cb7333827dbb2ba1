/*
 * Connects playback state to the alignment analysis. A request needs seeking held and a video
 * path, and an accepted shift moves the clock offset.
 */
#include "viewer/alignment_control.h"

#include <algorithm>

#include "clock/wrapping_math.h"
#include "viewer/playback_control.h"

namespace ostrel {

std::optional<AlignmentRequest> AlignmentRequestFor(const PlaybackState& state) {
  if (!state.held.graphSeeking || state.videoPath.empty()) return std::nullopt;
  return AlignmentRequest{state.videoPath, state.clockOffset, kDefaultAlignmentRangeMs};
}

AlignmentRequest WiderAlignmentRequest(const AlignmentRequest& request) {
  constexpr std::int64_t kWidening = 3;
  AlignmentRequest wider = request;
  // Computed in 64 bits, so tripling cannot overflow before the cap. For example, 4000 ms becomes
  // 12000 unless the longest range is smaller.
  wider.rangeMs = static_cast<std::int32_t>(
      std::min<std::int64_t>(kWidening * request.rangeMs, kLongestAlignmentRangeMs));
  return wider;
}

void ApplyAlignmentShift(PlaybackState& state, PlaybackUi& ui, std::int32_t shiftMs) {
  if (!state.held.graphSeeking) return;
  state.clockOffset.startMs = WrappingAdd(state.clockOffset.startMs, shiftMs);
  state.clockOffset.adjustMs = WrappingAdd(state.clockOffset.adjustMs, shiftMs);
  ResyncAfterOffsetChange(state, ui);
}

}  // namespace ostrel
