#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ostrel {

enum class AlignmentVerdict {
  Found,         // one shift stands out: suggest it
  Ambiguous,     // the best shift does not stand out enough to be trusted
  Edge,          // the best shift's lobe runs into the end of the range: the truth may lie beyond
  NoMotion,      // the picture never moves: nothing to compare the tracking data with
  NoDetections,  // no tracking frame with points or boxes met any decoded frame
};

// What the scores of the candidate shifts say.
struct AlignmentSuggestion {
  AlignmentVerdict verdict = AlignmentVerdict::NoMotion;
  std::int32_t shiftMs = 0;  // the centre of the peak's lobe; 0 unless Found
  double confidence = 0.0;   // how likely the shift is right (within a frame), 0 to 1
  double peakZ = 0.0;        // the best score's height over the floor, in robust deviations
  // The best score away from the peak's lobe, as a share of the peak, both measured from the
  // floor (the median score): near 1 when another shift does about as well.
  double runnerUp = 1.0;
  // The peak's lobe: the shifts around the best one that score well above the floor (a
  // third of the peak's height or so). Both 0 when there is no peak to speak of.
  std::int32_t lobeFromMs = 0;
  std::int32_t lobeToMs = 0;
};

// What the user reads for a verdict, in English.
std::string_view VerdictText(AlignmentVerdict verdict);
// The verdict's one-word name in the command line's output: "found", "edge", ...
std::string_view VerdictName(AlignmentVerdict verdict);

// Judges the scores of `shifts` (ascending, evenly spaced), each made of `compared` frames.
// The peak is judged by its lobe: the rival is the best score clear of the lobe, the shift
// suggested is the centre of the lobe's top, and a lobe that reaches the first or last shift,
// or shifts compared on too few frames to judge, is an Edge, never Found. Of equal best
// scores the one nearest to no shift wins.
AlignmentSuggestion JudgeScores(std::span<const std::int32_t> shifts,
                                std::span<const double> scores,
                                std::span<const std::int32_t> compared,
                                std::int64_t framesWithMotion, std::int64_t framesWithDetections);

}  // namespace ostrel
