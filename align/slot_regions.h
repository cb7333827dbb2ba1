#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "align/motion_map.h"
#include "track/track_store.h"

namespace ostrel {

// What a tracking frame puts to the vote: the regions of the motion map that its points and
// trajectory boxes cover, and the weight of each region's vote.
struct SlotVotes {
  std::vector<MotionRegion> regions;
  double weight = 1.0;
};

// At most this many regions of a tracking frame are read. A frame with more (a thousand
// points) sends an even sample of them, each vote weighted up so that the frame weighs as
// much as before: every shift reads every region of every frame, and without the sample a
// thousand points made the scoring cost as much as the decoding.
inline constexpr std::size_t kMostVotingRegions = 128;

// The votes of each tracking frame. Every candidate shift meets each slot in turn, so a
// slot's votes are worked out once, when the first shift reaches it, and let go of when the
// last one has passed it.
class SlotRegions {
 public:
  explicit SlotRegions(const TrackStore& store) : store_(store) {}

  // The votes of the store's CurrentSlot on maps of `width` x `height` (the same for the
  // whole video): a square around each point, the rectangle around each box's corners.
  // Regions wholly outside the map are left out.
  const SlotVotes& OfCurrentSlot(std::int32_t width, std::int32_t height);
  // Lets go of the slots before `slot`, which no shift will come back to.
  void ForgetBefore(std::int32_t slot);

 private:
  void Work(SlotVotes& votes, std::int32_t width, std::int32_t height) const;

  const TrackStore& store_;
  SlotVotes none_;
  std::vector<SlotVotes> regions_;  // by slot
  std::vector<bool> known_;         // by slot
  std::int32_t firstKept_ = 0;
};

}  // namespace ostrel
