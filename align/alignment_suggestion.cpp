#include "align/alignment_suggestion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ostrel {
namespace {

// The lobe is the run of shifts around the peak above this share of its height over the
// floor. Low, because a peak is seldom one smooth hump: an object's rim passes a point a few
// frames before and after its centre does, which raises shoulders beside the top that fall
// well below half its height before they rise again. They are the peak's own, not rivals.
constexpr double kLobeShare = 0.3;
// The top of the lobe, whose middle is the shift suggested: the run of shifts around the peak
// above this share of its height. Lower down, a lobe may take in a shoulder on one side (an
// object's rim passing a point a few frames off), which would pull a centre off the peak.
constexpr double kTopShare = 0.75;
// Beside the lobe, the flanks of the peak run on down to the floor for about half the
// lobe's width again; they are the peak's own slope, not a rival. Never fewer steps than
// this, so that a lobe one shift wide still keeps its immediate neighbours.
constexpr std::size_t kLeastShoulderSteps = 2;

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

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// A run of candidate indices, both ends included.
struct IndexRun {
  std::size_t first = 0;
  std::size_t last = 0;
  bool Holds(std::size_t i) const { return i >= first && i <= last; }
};

IndexRun LobeAround(std::span<const double> scores, std::size_t peak, double threshold) {
  IndexRun lobe{peak, peak};
  while (lobe.first > 0 && scores[lobe.first - 1] > threshold) --lobe.first;
  while (lobe.last + 1 < scores.size() && scores[lobe.last + 1] > threshold) ++lobe.last;
  return lobe;
}

IndexRun WithShoulders(IndexRun lobe, std::size_t count) {
  const std::size_t width = lobe.last - lobe.first + 1;
  const std::size_t shoulder = std::max(kLeastShoulderSteps, (width + 1) / 2);
  return {lobe.first > shoulder ? lobe.first - shoulder : 0,
          std::min(count - 1, lobe.last + shoulder)};
}

std::vector<double> ScoresOutside(std::span<const double> scores, IndexRun run) {
  std::vector<double> outside;
  outside.reserve(scores.size());
  for (std::size_t i = 0; i < scores.size(); ++i)
    if (!run.Holds(i)) outside.push_back(scores[i]);
  return outside;
}

// How far the peak stands above the floor, in standard deviations of the scores away from
// the peak, estimated from their median absolute deviation so that a stray high score does
// not sway it.
double PeakZ(const std::vector<double>& away, double floor, double height) {
  constexpr double kNormalScale = 1.4826;  // MAD to standard deviation for normal noise
  constexpr double kFlatFloorZ = 100.0;    // a peak over a floor without any spread at all
  if (height <= 0.0) return 0.0;
  std::vector<double> deviations;
  deviations.reserve(away.size());
  for (const double score : away) deviations.push_back(std::abs(score - floor));
  const double spread = kNormalScale * Median(std::move(deviations));
  if (spread <= 0.0) return kFlatFloorZ;
  return std::min(kFlatFloorZ, height / spread);
}

// Where the lobe's top lies: the mean of the shifts of its top, each weighted by how far it
// rises above the top's threshold. A top that is flat and noisy over many shifts is then read
// by its middle, not by whichever shift the noise raised highest.
double TopCentre(std::span<const std::int32_t> shifts, std::span<const double> scores,
                 std::size_t peak, double threshold) {
  const IndexRun top = LobeAround(scores, peak, threshold);
  double weights = 0.0;
  double sum = 0.0;
  for (std::size_t i = top.first; i <= top.last; ++i) {
    const double weight = scores[i] - threshold;
    weights += weight;
    sum += weight * shifts[i];
  }
  return weights > 0.0 ? sum / weights : shifts[peak];
}

// How likely a shift judged by these two figures is right. Fitted on generated camera
// scenes with a known truth (bench/align_eval): a rival above about two thirds of the
// peak, or a peak less than five deviations clear of the floor, was as often wrong as right.
double Confidence(double peakZ, double runnerUp) {
  constexpr double kVaguePeakZ = 3.0;
  constexpr double kSurePeakZ = 8.0;
  constexpr double kSureRunnerUp = 0.35;
  constexpr double kTiedRunnerUp = 0.95;
  const double standOut = std::clamp((peakZ - kVaguePeakZ) / (kSurePeakZ - kVaguePeakZ), 0.0, 1.0);
  const double apart =
      std::clamp((kTiedRunnerUp - runnerUp) / (kTiedRunnerUp - kSureRunnerUp), 0.0, 1.0);
  return standOut * apart;
}

// Below this the suggestion is not trusted.
constexpr double kFoundConfidence = 0.5;

}  // namespace

std::string_view VerdictText(AlignmentVerdict verdict) {
  switch (verdict) {
    case AlignmentVerdict::Found: return "the shift found stands out";
    case AlignmentVerdict::Ambiguous:
      return "no shift stands out clearly; the best one is only a guess";
    case AlignmentVerdict::Edge:
      return "the best shift lies at the end of the range searched, so the right one may lie "
             "beyond it";
    case AlignmentVerdict::NoMotion: return "the picture does not move, so nothing can be compared";
    case AlignmentVerdict::NoDetections:
      return "the tracking data has no points or boxes at the video's times";
  }
  return "";
}

std::string_view VerdictName(AlignmentVerdict verdict) {
  switch (verdict) {
    case AlignmentVerdict::Found: return "found";
    case AlignmentVerdict::Ambiguous: return "ambiguous";
    case AlignmentVerdict::Edge: return "edge";
    case AlignmentVerdict::NoMotion: return "no-motion";
    case AlignmentVerdict::NoDetections: return "no-detections";
  }
  return "";
}

AlignmentSuggestion JudgeScores(std::span<const std::int32_t> shifts,
                                std::span<const double> scores, std::int64_t framesWithMotion,
                                std::int64_t framesWithDetections) {
  AlignmentSuggestion suggestion;
  if (shifts.empty() || shifts.size() != scores.size()) return suggestion;
  if (framesWithMotion == 0) return suggestion;
  if (framesWithDetections == 0) {
    suggestion.verdict = AlignmentVerdict::NoDetections;
    return suggestion;
  }
  suggestion.verdict = AlignmentVerdict::Ambiguous;
  const std::size_t peak = PeakIndex(shifts, scores);
  const double floor = Median(std::vector<double>(scores.begin(), scores.end()));
  const double height = scores[peak] - floor;
  if (height <= 0.0) return suggestion;
  const double threshold = floor + kLobeShare * height;
  const IndexRun lobe = LobeAround(scores, peak, threshold);
  suggestion.lobeFromMs = shifts[lobe.first];
  suggestion.lobeToMs = shifts[lobe.last];
  const std::vector<double> away = ScoresOutside(scores, WithShoulders(lobe, scores.size()));
  const double rival = away.empty() ? floor : *std::max_element(away.begin(), away.end());
  suggestion.runnerUp = std::max(0.0, rival - floor) / height;
  suggestion.peakZ = PeakZ(away, floor, height);
  suggestion.confidence = Confidence(suggestion.peakZ, suggestion.runnerUp);
  if (lobe.first == 0 || lobe.last + 1 == scores.size()) {
    // No shift is offered, so there is nothing to be sure of.
    suggestion.verdict = AlignmentVerdict::Edge;
    suggestion.confidence = 0.0;
    return suggestion;
  }
  if (suggestion.confidence < kFoundConfidence) return suggestion;
  suggestion.verdict = AlignmentVerdict::Found;
  suggestion.shiftMs = static_cast<std::int32_t>(
      std::lround(TopCentre(shifts, scores, peak, floor + kTopShare * height)));
  return suggestion;
}

}  // namespace ostrel
