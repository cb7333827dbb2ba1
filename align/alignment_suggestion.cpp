#include "align/alignment_suggestion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace ostrel {
namespace {

// The lobe is the run of shifts around the peak above this share of its height over the
// floor. Low, because a peak is seldom one smooth hump: an object's rim passes a point a few
// frames before and after its centre does, which raises shoulders beside the top that fall
// well below half its height before they rise again. They are the peak's own, not rivals.
constexpr double kLobeShare = 0.3;
// Beside the lobe, the flanks of the peak run on down to the floor for about half the
// lobe's width again; they are the peak's own slope, not a rival. Never fewer steps than
// this, so that a lobe one shift wide still keeps its immediate neighbours.
constexpr std::size_t kLeastShoulderSteps = 2;

std::optional<std::size_t> PeakIndex(std::span<const std::int32_t> shifts,
                                     std::span<const double> scores,
                                     const std::vector<bool>& judged) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    if (!judged[i]) continue;
    const bool higher = !best || scores[i] > scores[*best];
    const bool nearerTie =
        best && scores[i] == scores[*best] && std::abs(shifts[i]) < std::abs(shifts[*best]);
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

// The shifts the judgement rests on, with the candidates' scores.
struct Curve {
  std::span<const std::int32_t> shifts;
  std::span<const double> scores;
  std::vector<bool> judged;  // compared on enough frames to count

  bool Above(std::size_t i, double threshold) const { return judged[i] && scores[i] > threshold; }
};

// A shift whose tracking data met fewer than this share of the frames the best-covered
// shift met is not judged: its score is made of too few frames to stand beside the others,
// and a log far off leaves many shifts with no data at all, whose zeros would pass for a
// quiet floor.
constexpr double kLeastCoverage = 0.5;

std::vector<bool> Judged(std::span<const std::int32_t> compared) {
  const std::int32_t most =
      compared.empty() ? 0 : *std::max_element(compared.begin(), compared.end());
  std::vector<bool> judged;
  for (const std::int32_t frames : compared)
    judged.push_back(most > 0 && frames >= kLeastCoverage * most);
  return judged;
}

IndexRun LobeAround(const Curve& curve, std::size_t peak, double threshold) {
  IndexRun lobe{peak, peak};
  while (lobe.first > 0 && curve.Above(lobe.first - 1, threshold)) --lobe.first;
  while (lobe.last + 1 < curve.scores.size() && curve.Above(lobe.last + 1, threshold)) ++lobe.last;
  return lobe;
}

// Whether the lobe ends where the scores end or stop counting, not where they fall: the
// peak may go on beyond.
bool RunsOut(const Curve& curve, IndexRun lobe) {
  return lobe.first == 0 || lobe.last + 1 == curve.scores.size() || !curve.judged[lobe.first - 1] ||
         !curve.judged[lobe.last + 1];
}

IndexRun WithShoulders(IndexRun lobe, std::size_t count) {
  const std::size_t width = lobe.last - lobe.first + 1;
  const std::size_t shoulder = std::max(kLeastShoulderSteps, (width + 1) / 2);
  return {lobe.first > shoulder ? lobe.first - shoulder : 0,
          std::min(count - 1, lobe.last + shoulder)};
}

std::vector<double> JudgedScores(const Curve& curve, std::optional<IndexRun> leftOut) {
  std::vector<double> kept;
  kept.reserve(curve.scores.size());
  for (std::size_t i = 0; i < curve.scores.size(); ++i)
    if (curve.judged[i] && !(leftOut && leftOut->Holds(i))) kept.push_back(curve.scores[i]);
  return kept;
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

// Where the peak lies: the mean of the lobe's shifts, each weighted by the square of how far
// it rises above the lobe's threshold. On generated camera scenes this read the truth better
// than the highest part alone, which is often flat or split in two by objects that stop and
// start and then lies frames to one side; the square keeps a long shoulder on one side of
// the lobe, or the rims of objects passing a point, from pulling the middle over.
double PeakCentre(const Curve& curve, IndexRun lobe, double threshold) {
  double weights = 0.0;
  double sum = 0.0;
  for (std::size_t i = lobe.first; i <= lobe.last; ++i) {
    const double rise = curve.scores[i] - threshold;
    weights += rise * rise;
    sum += rise * rise * curve.shifts[i];
  }
  return weights > 0.0 ? sum / weights : curve.shifts[(lobe.first + lobe.last) / 2];
}

// What a shift's figures say about how likely it is right (within a frame of the truth).
struct Evidence {
  double peakZ = 0.0;
  double runnerUp = 1.0;
  double lobeMs = 0.0;    // the lobe's width
  double coverage = 0.0;  // the peak's frames met by tracking data, as a share of the most any
                          // shift met
};

// Fitted on generated camera scenes with a known truth (bench/align_eval): a peak less than
// about ten deviations clear of the floor, a rival above about two thirds of the peak, or a
// lobe wider than two and a half seconds (objects so slow that the data fits about as well a
// second either way) was as often wrong as right. The right shift puts the tracking data on
// as much of the video as any shift does; a peak that covers less is a chance match of a
// log further off than the range. Even the clearest peaks were within a frame of the truth
// about nine times in ten on scenes the figures were not fitted on (seeds 101 to 160), so
// that is the most this says.
double Confidence(const Evidence& e) {
  constexpr double kClearestRight = 0.9;
  constexpr double kVaguePeakZ = 8.0;
  constexpr double kSurePeakZ = 16.0;
  constexpr double kSureRunnerUp = 0.35;
  constexpr double kTiedRunnerUp = 0.95;
  constexpr double kSharpLobeMs = 2000.0;
  constexpr double kBluntLobeMs = 3000.0;
  constexpr double kLeastPeakCoverage = 0.9;
  if (e.coverage < kLeastPeakCoverage) return 0.0;
  const double standOut =
      std::clamp((e.peakZ - kVaguePeakZ) / (kSurePeakZ - kVaguePeakZ), 0.0, 1.0);
  const double apart =
      std::clamp((kTiedRunnerUp - e.runnerUp) / (kTiedRunnerUp - kSureRunnerUp), 0.0, 1.0);
  const double sharp =
      std::clamp((kBluntLobeMs - e.lobeMs) / (kBluntLobeMs - kSharpLobeMs), 0.0, 1.0);
  return kClearestRight * standOut * apart * sharp;
}

// Below this the suggestion is not trusted: the figures above at half their strength.
constexpr double kFoundConfidence = 0.45;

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
                                std::span<const double> scores,
                                std::span<const std::int32_t> compared,
                                std::int64_t framesWithMotion, std::int64_t framesWithDetections) {
  AlignmentSuggestion suggestion;
  if (shifts.empty() || shifts.size() != scores.size() || shifts.size() != compared.size())
    return suggestion;
  if (framesWithMotion == 0) return suggestion;
  suggestion.verdict = AlignmentVerdict::NoDetections;
  const Curve curve{shifts, scores, Judged(compared)};
  const std::optional<std::size_t> peak = PeakIndex(shifts, scores, curve.judged);
  if (framesWithDetections == 0 || !peak) return suggestion;
  suggestion.verdict = AlignmentVerdict::Ambiguous;
  const double floor = Median(JudgedScores(curve, std::nullopt));
  const double height = scores[*peak] - floor;
  if (height <= 0.0) return suggestion;
  const IndexRun lobe = LobeAround(curve, *peak, floor + kLobeShare * height);
  suggestion.lobeFromMs = shifts[lobe.first];
  suggestion.lobeToMs = shifts[lobe.last];
  const std::vector<double> away = JudgedScores(curve, WithShoulders(lobe, scores.size()));
  const double rival = away.empty() ? floor : *std::max_element(away.begin(), away.end());
  suggestion.runnerUp = std::max(0.0, rival - floor) / height;
  suggestion.peakZ = PeakZ(away, floor, height);
  if (RunsOut(curve, lobe)) {
    // No shift is offered, so there is nothing to be sure of.
    suggestion.verdict = AlignmentVerdict::Edge;
    return suggestion;
  }
  const std::int32_t most = *std::max_element(compared.begin(), compared.end());
  const double step = shifts.size() > 1 ? shifts[1] - shifts[0] : 0.0;
  suggestion.confidence = Confidence({suggestion.peakZ, suggestion.runnerUp,
                                      step * static_cast<double>(lobe.last - lobe.first + 1),
                                      static_cast<double>(compared[*peak]) / most});
  if (suggestion.confidence < kFoundConfidence) return suggestion;
  suggestion.verdict = AlignmentVerdict::Found;
  suggestion.shiftMs =
      static_cast<std::int32_t>(std::lround(PeakCentre(curve, lobe, floor + kLobeShare * height)));
  return suggestion;
}

}  // namespace ostrel
