#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "align/motion_map.h"
#include "track/track_store.h"

namespace ostrel {

// The regions of the motion map that a tracking frame's points and trajectory boxes cover.
// Every candidate shift meets each slot in turn, so a slot's regions are worked out once,
// when the first shift reaches it, and let go of when the last one has passed it.
class SlotRegions {
 public:
  explicit SlotRegions(const TrackStore& store) : store_(store) {}

  // The regions of the store's CurrentSlot on maps of `width` x `height` (the same for the
  // whole video): a square around each point, the rectangle around each box's corners.
  // Regions wholly outside the map are left out.
  std::span<const MotionRegion> OfCurrentSlot(std::int32_t width, std::int32_t height);
  // Lets go of the slots before `slot`, which no shift will come back to.
  void ForgetBefore(std::int32_t slot);

 private:
  void Work(std::vector<MotionRegion>& regions, std::int32_t width, std::int32_t height) const;

  const TrackStore& store_;
  std::vector<std::vector<MotionRegion>> regions_;  // by slot
  std::vector<bool> known_;                         // by slot
  std::int32_t firstKept_ = 0;
};

}  // namespace ostrel
