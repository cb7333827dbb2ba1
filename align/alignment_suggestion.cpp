#include "align/alignment_suggestion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ostrel {
namespace {

// A peak this many standard deviations above the mean is clear of chance...
constexpr double kSurePeakZ = 7.0;
// ...one this close to the mean is not told from it at all.
constexpr double kVaguePeakZ = 3.0;
// A runner-up at this share of the peak or below leaves no doubt; at 1 it is a tie.
constexpr double kSureRunnerUp = 0.7;
// Below this the suggestion is not trusted.
constexpr double kFoundConfidence = 0.5;

std::size_t PeakIndex(std::span<const std::int32_t> shifts, std::span<const double> scores) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < scores.size(); ++i) {
    const bool higher = scores[i] > scores[best];
    const bool nearerTie =
        scores[i] == scores[best] && std::abs(shifts[i]) < std::abs(shifts[best]);
    if (higher || nearerTie) best = i;
  }
  return best;
}

// Where between its neighbours the parabola through the three scores peaks, in steps.
double SubStep(std::span<const double> scores, std::size_t peak) {
  if (peak == 0 || peak + 1 >= scores.size()) return 0.0;
  const double before = scores[peak - 1];
  const double at = scores[peak];
  const double after = scores[peak + 1];
  const double curve = before - 2.0 * at + after;
  if (curve >= 0.0) return 0.0;
  return std::clamp(0.5 * (before - after) / curve, -0.5, 0.5);
}

double Median(std::span<const double> scores) {
  std::vector<double> sorted(scores.begin(), scores.end());
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                   sorted.end());
  return sorted[sorted.size() / 2];
}

// How far the peak stands above the median score, in standard deviations estimated from the
// median absolute deviation: unlike the plain deviation it is not swayed by the peak itself,
// so a narrow peak over a flat floor reads as high however few the candidates.
double PeakZ(std::span<const double> scores, double peak) {
  constexpr double kNormalScale = 1.4826;  // MAD to standard deviation for normal noise
  constexpr double kFlatFloorZ = 100.0;    // a peak over a floor without any spread at all
  const double median = Median(scores);
  std::vector<double> deviations;
  deviations.reserve(scores.size());
  for (double score : scores) deviations.push_back(std::abs(score - median));
  const double spread = kNormalScale * Median(deviations);
  if (spread <= 0.0) return peak > median ? kFlatFloorZ : 0.0;
  return std::min(kFlatFloorZ, (peak - median) / spread);
}

double RunnerUp(std::span<const std::int32_t> shifts, std::span<const double> scores,
                std::size_t peak, std::int32_t stepMs) {
  const double median = Median(scores);
  const double height = scores[peak] - median;
  if (height <= 0.0) return 1.0;
  double best = median;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const std::int64_t apart = std::llabs(std::int64_t{shifts[i]} - shifts[peak]);
    if (apart > 2 * std::int64_t{stepMs}) best = std::max(best, scores[i]);
  }
  return (best - median) / height;
}

double Confidence(double peakZ, double runnerUp) {
  const double standOut = std::clamp((peakZ - kVaguePeakZ) / (kSurePeakZ - kVaguePeakZ), 0.0, 1.0);
  const double apart = std::clamp((1.0 - runnerUp) / (1.0 - kSureRunnerUp), 0.0, 1.0);
  return standOut * apart;
}

}  // namespace

std::string_view VerdictText(AlignmentVerdict verdict) {
  switch (verdict) {
    case AlignmentVerdict::Found: return "the shift found stands out";
    case AlignmentVerdict::Ambiguous:
      return "no shift stands out clearly; the best one is only a guess";
    case AlignmentVerdict::NoMotion: return "the picture does not move, so nothing can be compared";
    case AlignmentVerdict::NoDetections:
      return "the tracking data has no points or boxes at the video's times";
  }
  return "";
}

AlignmentSuggestion JudgeScores(std::span<const std::int32_t> shifts,
                                std::span<const double> scores, std::int32_t stepMs,
                                std::int64_t framesWithMotion, std::int64_t framesWithDetections) {
  AlignmentSuggestion suggestion;
  if (shifts.empty() || shifts.size() != scores.size()) return suggestion;
  if (framesWithMotion == 0) return suggestion;
  if (framesWithDetections == 0) {
    suggestion.verdict = AlignmentVerdict::NoDetections;
    return suggestion;
  }
  const std::size_t peak = PeakIndex(shifts, scores);
  suggestion.peakZ = PeakZ(scores, scores[peak]);
  suggestion.runnerUp = RunnerUp(shifts, scores, peak, stepMs);
  suggestion.confidence = Confidence(suggestion.peakZ, suggestion.runnerUp);
  if (suggestion.confidence < kFoundConfidence) {
    suggestion.verdict = AlignmentVerdict::Ambiguous;
    return suggestion;
  }
  suggestion.verdict = AlignmentVerdict::Found;
  suggestion.shiftMs = static_cast<std::int32_t>(
      std::lround(shifts[peak] + SubStep(scores, peak) * static_cast<double>(stepMs)));
  return suggestion;
}

}  // namespace ostrel
