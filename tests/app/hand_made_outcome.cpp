/*
 * Builds alignment outcomes by hand for the box tests. The scores form a Gaussian bump on a floor
 * of 1 across the shift range, with a fixed clock offset, 900 frames and one part. HandMadeParts
 * lays its parts end to end from zero.
 */
#include "tests/app/hand_made_outcome.h"

#include <cmath>

namespace ostrel::testing {

AlignmentOutcome HandMadeOutcome(std::int32_t rangeMs, std::int32_t stepMs, std::int32_t peakMs,
                                 const AlignmentSuggestion& suggestion) {
  constexpr double kFloor = 1.0;
  constexpr double kPeakHeight = 4.0;
  constexpr double kPeakWidthMs = 150.0;
  AlignmentOutcome outcome;
  outcome.suggestion = suggestion;
  outcome.offset = ClockOffset{36'000'000, -200};
  outcome.stepMs = stepMs;
  outcome.frames = 900;
  // The first shift is -rangeMs cut to whole steps: a range of 10000 at a step of 40 gives the 501
  // shifts from -10000 to 10000. The score is 5 at the peak, and about 3.43 at 150 ms away.
  for (std::int32_t shift = -(rangeMs / stepMs) * stepMs; shift <= rangeMs; shift += stepMs) {
    const double away = (shift - peakMs) / kPeakWidthMs;
    outcome.shifts.push_back(shift);
    outcome.scores.push_back(kFloor + kPeakHeight * std::exp(-away * away / 2.0));
  }
  outcome.parts.push_back({0, 30'000, suggestion});
  return outcome;
}

std::vector<AlignmentPart> HandMadeParts(const std::vector<std::optional<std::int32_t>>& shifts,
                                         std::int64_t partMs) {
  std::vector<AlignmentPart> parts;
  std::int64_t from = 0;
  for (const std::optional<std::int32_t>& shift : shifts) {
    AlignmentSuggestion suggestion;
    suggestion.verdict = shift ? AlignmentVerdict::Found : AlignmentVerdict::Ambiguous;
    suggestion.shiftMs = shift.value_or(0);
    suggestion.confidence = shift ? 0.9 : 0.2;
    parts.push_back({from, from + partMs, suggestion});
    from += partMs;
  }
  return parts;
}

}  // namespace ostrel::testing
