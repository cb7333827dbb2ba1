#include "align/slot_regions.h"

#include <algorithm>

#include "overlay/picture_mapping.h"
#include "overlay/slot_trajectories.h"
#include "track/frame_lookup.h"

namespace ostrel {
namespace {

// Half the side of the square a point looks at, on a map about 320 pixels wide: about the
// size of the disc the viewer draws on a picture of 640.
constexpr std::int32_t kPointReach = 2;

// The pixel of a point on a map, pulled in from far outside (a wild number in a tracking
// file) to just beyond the edge, so that the boxes built around it cannot overflow.
PixelPoint OnMap(const TrackPoint& point, std::int32_t width, std::int32_t height) {
  const PixelPoint at = MapToPicture(point, width, height);
  constexpr std::int32_t kMargin = kPointReach + 1;
  return {std::clamp(at.x, -kMargin, width + kMargin),
          std::clamp(at.y, -kMargin, height + kMargin)};
}

PixelBox AroundPoint(PixelPoint at) {
  return {at.x - kPointReach, at.y - kPointReach, at.x + kPointReach + 1, at.y + kPointReach + 1};
}

PixelBox AroundCorners(const TrajectorySample& sample, std::int32_t width, std::int32_t height) {
  const PixelPoint first = OnMap(sample.corners[0], width, height);
  PixelBox box{first.x, first.y, first.x, first.y};
  for (const TrackPoint& corner : sample.corners) {
    const PixelPoint at = OnMap(corner, width, height);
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

// An even sample of `regions`, kMostVotingRegions of them, each vote weighted up to stand
// for the ones left out.
void KeepEvenSample(SlotVotes& votes) {
  std::vector<MotionRegion>& regions = votes.regions;
  if (regions.size() <= kMostVotingRegions) return;
  std::vector<MotionRegion> sample;
  sample.reserve(kMostVotingRegions);
  for (std::size_t k = 0; k < kMostVotingRegions; ++k)
    sample.push_back(regions[k * regions.size() / kMostVotingRegions]);
  votes.weight = static_cast<double>(regions.size()) / static_cast<double>(kMostVotingRegions);
  regions = std::move(sample);
}

}  // namespace

const SlotVotes& SlotRegions::OfCurrentSlot(std::int32_t width, std::int32_t height) {
  const std::int32_t slot = store_.CurrentSlot;
  if (slot < 0) return none_;
  const auto index = static_cast<std::size_t>(slot);
  if (index >= regions_.size()) {
    regions_.resize(index + 1);
    known_.resize(index + 1, false);
  }
  if (!known_[index]) {
    Work(regions_[index], width, height);
    known_[index] = true;
  }
  return regions_[index];
}

void SlotRegions::Work(SlotVotes& votes, std::int32_t width, std::int32_t height) const {
  std::vector<MotionRegion>& regions = votes.regions;
  const auto keep = [&](const PixelBox& box) {
    if (const auto region = RegionOnMap(box, width, height)) regions.push_back(*region);
  };
  if (const auto points = CurrentFramePoints(store_)) {
    for (const TrackPoint& point : *points) keep(AroundPoint(OnMap(point, width, height)));
  }
  const TrajectoryRun run = SlotTrajectoryRun(store_, store_.CurrentSlot);
  for (const FrameTrajectoryList& entry : RunEntries(store_, run)) {
    if (const Trajectory* trajectory = EntryTrajectory(store_, entry)) {
      keep(AroundCorners(trajectory->samples[static_cast<std::size_t>(entry.sample)], width,
                         height));
    }
  }
  KeepEvenSample(votes);
}

void SlotRegions::ForgetBefore(std::int32_t slot) {
  const auto end = static_cast<std::size_t>(
      std::clamp<std::int32_t>(slot, 0, static_cast<std::int32_t>(regions_.size())));
  for (auto s = static_cast<std::size_t>(firstKept_); s < end; ++s) {
    regions_[s] = SlotVotes{};
    known_[s] = false;
  }
  firstKept_ = std::max(firstKept_, static_cast<std::int32_t>(end));
}

}  // namespace ostrel
