#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ostrel {

enum class AlignmentVerdict {
  Found,         // one shift stands out: suggest it
  Ambiguous,     // the best shift does not stand out enough to be trusted
  NoMotion,      // the picture never moves: nothing to compare the tracking data with
  NoDetections,  // no tracking frame with points or boxes met any decoded frame
};

// What the scores of the candidate shifts say.
struct AlignmentSuggestion {
  AlignmentVerdict verdict = AlignmentVerdict::NoMotion;
  std::int32_t shiftMs = 0;  // the best shift, refined between the candidates; 0 unless Found
  double confidence = 0.0;   // 0 (a guess) to 1 (certain)
  double peakZ = 0.0;        // the best score's height over the median, in robust deviations
  // The best score more than two steps away from the peak, as a share of the peak, both
  // measured from the median score: near 1 when another shift does about as well.
  double runnerUp = 1.0;
};

// What the user reads for a verdict, in English.
std::string_view VerdictText(AlignmentVerdict verdict);

// Judges the scores of `shifts` (ascending, `stepMs` apart). The peak is refined by the
// parabola through it and its neighbours. Of equal best scores the one nearest to no shift
// wins, so an undecided comparison never moves the alignment far.
AlignmentSuggestion JudgeScores(std::span<const std::int32_t> shifts,
                                std::span<const double> scores, std::int32_t stepMs,
                                std::int64_t framesWithMotion, std::int64_t framesWithDetections);

}  // namespace ostrel
