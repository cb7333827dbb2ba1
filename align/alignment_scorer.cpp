#include "align/alignment_scorer.h"

#include <algorithm>

#include "clock/wrapping_math.h"

namespace ostrel {
namespace {

// A mean motion below this many grey levels is a still picture (decoders' noise is more).
constexpr double kStillMean = 0.02;
// Added to the mean a frame's votes are divided by, so that a nearly still frame, where any
// flicker is large against the mean, cannot outvote the frames that really move.
constexpr double kNoiseFloor = 1.0;
}  // namespace

std::vector<std::int32_t> CandidateShifts(std::int32_t rangeMs, std::int32_t stepMs) {
  std::vector<std::int32_t> shifts;
  if (rangeMs <= 0 || stepMs <= 0) return shifts;
  const std::int32_t steps = rangeMs / stepMs;
  for (std::int32_t k = -steps; k <= steps; ++k) shifts.push_back(k * stepMs);
  return shifts;
}

AlignmentScorer::AlignmentScorer(TrackStore& store, ClockOffset offset,
                                 std::vector<std::int32_t> shiftsMs)
    : store_(store), regions_(store), shifts_(std::move(shiftsMs)), scores_(shifts_.size(), 0.0) {
  candidates_.reserve(shifts_.size());
  for (const std::int32_t shift : shifts_) {
    ClockOffset shifted = offset;
    shifted.startMs = WrappingAdd(offset.startMs, shift);
    candidates_.push_back({TrackTimeline(store, shifted), -1});
  }
}

void AlignmentScorer::AddFrame(ReferenceTime position, const MotionMap& motion) {
  const double mean = motion.Mean();
  if (mean >= kStillMean) ++framesWithMotion_;
  const double scale = 1.0 / (mean + kNoiseFloor);
  bool anyDetections = false;
  std::int32_t lowestSlot = INT32_MAX;
  for (std::size_t c = 0; c < candidates_.size(); ++c) {
    Candidate& candidate = candidates_[c];
    store_.CurrentSlot = candidate.slot;
    const bool inSync = candidate.timeline.Follow(position);
    candidate.slot = store_.CurrentSlot;
    if (candidate.slot >= 0) lowestSlot = std::min(lowestSlot, candidate.slot);
    // Only a frame the viewer would draw in full, near enough in time, is compared.
    if (!inSync) continue;
    const std::span<const MotionRegion> regions =
        regions_.OfCurrentSlot(motion.width(), motion.height());
    double excess = 0.0;
    for (const MotionRegion& region : regions) excess += motion.MeanOf(region) - mean;
    scores_[c] += excess * scale;
    anyDetections = anyDetections || !regions.empty();
  }
  store_.CurrentSlot = -1;
  if (lowestSlot != INT32_MAX) regions_.ForgetBefore(lowestSlot);
  if (anyDetections) ++framesWithDetections_;
}

}  // namespace ostrel
