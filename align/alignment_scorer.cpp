#include "align/alignment_scorer.h"

#include <algorithm>

#include "clock/wrapping_math.h"
#include "overlay/picture_mapping.h"
#include "overlay/slot_trajectories.h"
#include "track/frame_lookup.h"

namespace ostrel {
namespace {

// A mean motion below this many grey levels is a still picture (decoders' noise is more).
constexpr double kStillMean = 0.02;
// Added to the mean a frame's votes are divided by, so that a nearly still frame, where any
// flicker is large against the mean, cannot outvote the frames that really move.
constexpr double kNoiseFloor = 1.0;
// Half the side of the square a point looks at, on a map about 160 pixels wide: about the
// size of the disc the viewer draws on a picture of 640.
constexpr std::int32_t kPointReach = 2;

// The pixel of a point on the map, pulled in from far outside (a wild number in a tracking
// file) to just beyond the edge, so that the boxes built around it cannot overflow.
PixelPoint OnMap(const TrackPoint& point, const MotionMap& motion) {
  const PixelPoint at = MapToPicture(point, motion.width(), motion.height());
  constexpr std::int32_t kMargin = kPointReach + 1;
  return {std::clamp(at.x, -kMargin, motion.width() + kMargin),
          std::clamp(at.y, -kMargin, motion.height() + kMargin)};
}

PixelBox AroundPoint(const TrackPoint& point, const MotionMap& motion) {
  const PixelPoint at = OnMap(point, motion);
  return {at.x - kPointReach, at.y - kPointReach, at.x + kPointReach + 1, at.y + kPointReach + 1};
}

PixelBox AroundCorners(const TrajectorySample& sample, const MotionMap& motion) {
  const PixelPoint first = OnMap(sample.corners[0], motion);
  PixelBox box{first.x, first.y, first.x, first.y};
  for (const TrackPoint& corner : sample.corners) {
    const PixelPoint at = OnMap(corner, motion);
    box.left = std::min(box.left, at.x);
    box.top = std::min(box.top, at.y);
    box.right = std::max(box.right, at.x);
    box.bottom = std::max(box.bottom, at.y);
  }
  // The box's own edges are where a moving object's outline passes: they belong to it.
  ++box.right;
  ++box.bottom;
  return box;
}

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
    : store_(store), shifts_(std::move(shiftsMs)), scores_(shifts_.size(), 0.0) {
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
  for (std::size_t c = 0; c < candidates_.size(); ++c) {
    Candidate& candidate = candidates_[c];
    store_.CurrentSlot = candidate.slot;
    const bool inSync = candidate.timeline.Follow(position);
    candidate.slot = store_.CurrentSlot;
    // Only a frame the viewer would draw in full, near enough in time, is compared.
    if (!inSync) continue;
    const FrameVotes votes = VotesOfCurrentSlot(motion, mean);
    scores_[c] += votes.excess * scale;
    anyDetections = anyDetections || votes.any;
  }
  store_.CurrentSlot = -1;
  if (anyDetections) ++framesWithDetections_;
}

AlignmentScorer::FrameVotes AlignmentScorer::VotesOfCurrentSlot(const MotionMap& motion,
                                                                double mean) const {
  FrameVotes votes;
  if (const auto points = CurrentFramePoints(store_)) {
    for (const TrackPoint& point : *points) {
      if (const auto inside = motion.MeanIn(AroundPoint(point, motion))) {
        votes.excess += *inside - mean;
        votes.any = true;
      }
    }
  }
  const TrajectoryRun run = SlotTrajectoryRun(store_, store_.CurrentSlot);
  for (const FrameTrajectoryList& entry : RunEntries(store_, run)) {
    const Trajectory* trajectory = EntryTrajectory(store_, entry);
    if (!trajectory) continue;
    const TrajectorySample& sample = trajectory->samples[static_cast<std::size_t>(entry.sample)];
    if (const auto inside = motion.MeanIn(AroundCorners(sample, motion))) {
      votes.excess += *inside - mean;
      votes.any = true;
    }
  }
  return votes;
}

}  // namespace ostrel
