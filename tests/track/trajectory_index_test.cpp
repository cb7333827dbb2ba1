/*
 * Checks that BuildFrameTrajectoryIndex fills a store's per-frame index so that each slot, a frame
 * counted from firstFrame, points at a contiguous run of frameTrajectoryList holding that slot's
 * (trajectory, sample) pairs; it also checks how AddTrajectory grows its table. StoreWith builds a
 * store by hand, so the tests need no files. PairsBySearch finds the expected pairs by scanning
 * every sample, and PairsByIndex reads them back through the index, so the two can be compared
 * slot by slot. MemoryBudget limits drive the builder and the table into their failure paths.
 */
#include "track/trajectory_index.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/support/recording_messages.h"
#include "track/trajectory_file.h"

namespace ostrel {
namespace {

using Pairs = std::vector<FrameTrajectoryList>;

// A store with the given frame range, a zeroed index and one trajectory per list of frames.
TrackStore StoreWith(std::int32_t firstFrame, std::int32_t slotCount,
                     const std::vector<std::vector<std::int32_t>>& frames) {
  TrackStore store;
  store.firstFrame = firstFrame;
  store.slotCount = slotCount;
  // One zeroed entry per slot, so a slot the builder leaves alone reads as an empty run.
  store.frameTrajectoryIndex.assign(static_cast<std::size_t>(slotCount), FrameTrajectoryIndex{});
  std::size_t total = 0;
  for (const auto& trajectoryFrames : frames) {
    Trajectory& trajectory = store.trajectories.emplace_back();
    for (const std::int32_t frame : trajectoryFrames) {
      TrajectorySample sample;
      sample.frame = frame;
      trajectory.samples.push_back(sample);
    }
    total += trajectoryFrames.size();
  }
  // One zeroed pair per stored sample, enough for every sample to land in some slot; the
  // memory-failure test checks that the list stays all zero.
  store.frameTrajectoryList.assign(total, FrameTrajectoryList{});
  return store;
}

// The pairs of a slot found by looking at every sample, in the order drawing wants them.
Pairs PairsBySearch(const TrackStore& store, std::int32_t slot) {
  // Pairs come out by trajectory, then by sample within it, so the index must keep this order for
  // the comparison to pass.
  Pairs pairs;
  for (std::size_t i = 0; i < store.trajectories.size(); ++i) {
    const auto& samples = store.trajectories[i].samples;
    for (std::size_t j = 0; j < samples.size(); ++j) {
      // A frame below firstFrame gives a negative slot and a frame past the slots gives one that
      // is never asked for, so out-of-range samples are never listed.
      if (samples[j].frame - store.firstFrame == slot) {
        pairs.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)});
      }
    }
  }
  return pairs;
}

Pairs PairsByIndex(const TrackStore& store, std::int32_t slot) {
  // Slices [first, first + count) of the list; the slot must be below slotCount, because the index
  // is read without a bounds check.
  const FrameTrajectoryIndex entry = store.frameTrajectoryIndex[static_cast<std::size_t>(slot)];
  return Pairs(store.frameTrajectoryList.begin() + entry.first,
               store.frameTrajectoryList.begin() + entry.first + entry.count);
}

// Random frames from `lowest` to `highest` in `trajectories` trajectories of fewer than
// `samplesBelow` samples each.
std::vector<std::vector<std::int32_t>> RandomFrames(std::uint32_t seed, std::size_t trajectories,
                                                    std::uint32_t samplesBelow, std::int32_t lowest,
                                                    std::int32_t highest) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::int32_t> frame(lowest, highest);
  std::vector<std::vector<std::int32_t>> frames(trajectories);
  for (auto& trajectory : frames) {
    // random() % samplesBelow gives 0 to samplesBelow - 1 samples, so some trajectories are empty;
    // the fixed seed gives the same frames on every run.
    trajectory.resize(random() % samplesBelow);
    for (std::int32_t& f : trajectory) f = frame(random);
  }
  return frames;
}

TEST(BuildFrameTrajectoryIndex, EverySlotFindsExactlyItsPairsInOrder) {
  struct Case {
    const char* name;
    std::size_t trajectories;
    std::uint32_t samplesBelow;
  };
  // The large store has pairs enough for two threads to place them.
  for (const Case& c : {Case{"small", 40, 60}, Case{"large", 700, 400}}) {
    SCOPED_TRACE(c.name);
    // Frames 100..399 with firstFrame 100 and 300 slots map every sample into slots 0..299, so no
    // pair falls outside the slots.
    const auto frames = RandomFrames(20240611, c.trajectories, c.samplesBelow, 100, 399);
    TrackStore store = StoreWith(100, 300, frames);
    testing::RecordingMessages messages;
    // The crowded-slot test shows a capped slot counted in the return value, so 0 with no message
    // means nothing was capped here.
    EXPECT_EQ(BuildFrameTrajectoryIndex(store, messages), 0u);
    EXPECT_TRUE(messages.shown.empty());

    // Runs must lie back to back in slot order, with each first equal to the sum of the earlier
    // counts; for example, counts 0, 3, 1 give firsts 0, 0, 3.
    std::int32_t expectedFirst = 0;
    for (std::int32_t slot = 0; slot < store.slotCount; ++slot) {
      SCOPED_TRACE("slot " + std::to_string(slot));
      EXPECT_EQ(store.frameTrajectoryIndex[static_cast<std::size_t>(slot)].first, expectedFirst);
      EXPECT_EQ(PairsByIndex(store, slot), PairsBySearch(store, slot));
      expectedFirst += store.frameTrajectoryIndex[static_cast<std::size_t>(slot)].count;
    }
    // With nothing capped and nothing outside the slots, the runs together cover the whole list.
    EXPECT_EQ(static_cast<std::size_t>(expectedFirst), store.frameTrajectoryList.size());
  }
}

TEST(BuildFrameTrajectoryIndex, SamplesOfOneTrajectoryInOneFrameKeepTheirOrder) {
  // Slot 1 gets trajectory 0's samples 0 and 2 and trajectory 1's sample 0, slot 2 gets trajectory
  // 0's sample 1, and slot 0 gets nothing.
  TrackStore store = StoreWith(0, 3, {{1, 2, 1}, {1}});
  testing::RecordingMessages messages;
  BuildFrameTrajectoryIndex(store, messages);
  EXPECT_EQ(PairsByIndex(store, 1), (Pairs{{0, 0}, {0, 2}, {1, 0}}));
  EXPECT_EQ(PairsByIndex(store, 2), (Pairs{{0, 1}}));
  // An empty slot still gets a first, here 0, and slot 2 starts at 3, right after slot 1's three
  // pairs.
  EXPECT_EQ(store.frameTrajectoryIndex[0], (FrameTrajectoryIndex{0, 0}));
  EXPECT_EQ(store.frameTrajectoryIndex[2], (FrameTrajectoryIndex{3, 1}));
}

TEST(BuildFrameTrajectoryIndex, SamplesOutsideTheSlotsAreLeftOut) {
  // Loading never stores such samples; a store filled otherwise must still be safe to index.
  TrackStore store = StoreWith(10, 2, {{9, 10, 12, 11, -5}});
  testing::RecordingMessages messages;
  BuildFrameTrajectoryIndex(store, messages);
  // Frame 10 is sample 1 and frame 11 is sample 3, so skipped samples do not shift the sample
  // indices.
  EXPECT_EQ(PairsByIndex(store, 0), (Pairs{{0, 1}}));
  EXPECT_EQ(PairsByIndex(store, 1), (Pairs{{0, 3}}));
}

TEST(BuildFrameTrajectoryIndex, CrowdedSlotIsCappedWhileLaterSlotsStayExact) {
  // Trajectory 0 puts kMaxPairsPerSlot + 10 samples in frame 1, then one sample in frame 2;
  // trajectory 1 adds one pair to each of those frames.
  std::vector<std::int32_t> frames(static_cast<std::size_t>(kMaxPairsPerSlot) + 10, 1);
  frames.push_back(2);
  TrackStore store = StoreWith(0, 4, {frames, {2, 1}});
  testing::RecordingMessages messages;
  // Returns 1 for the one slot over the cap.
  EXPECT_EQ(BuildFrameTrajectoryIndex(store, messages), 1u);
  const auto crowd = static_cast<std::int32_t>(kMaxPairsPerSlot) + 11;  // pairs in slot 1
  // The capped slot keeps its first, but its count stops at kMaxPairsPerSlot, while slot 2 still
  // starts past all crowd pairs.
  EXPECT_EQ(store.frameTrajectoryIndex[1], (FrameTrajectoryIndex{0, kMaxPairsPerSlot}));
  EXPECT_EQ(store.frameTrajectoryIndex[2], (FrameTrajectoryIndex{crowd, 2}));
  EXPECT_EQ(store.frameTrajectoryIndex[3], (FrameTrajectoryIndex{crowd + 2, 0}));
  // Trajectory 0's frame-2 sample has index crowd - 1 because kMaxPairsPerSlot + 10 frame-1
  // samples come before it.
  EXPECT_EQ(PairsByIndex(store, 2), (Pairs{{0, crowd - 1}, {1, 0}}));
  // The last pair of the crowded slot is placed even though its count cannot reach it.
  EXPECT_EQ(store.frameTrajectoryList[static_cast<std::size_t>(crowd - 1)],
            (FrameTrajectoryList{1, 1}));
}

TEST(BuildFrameTrajectoryIndex, CountersThatCannotBeAllocatedLeaveTheIndexEmpty) {
  TrackStore store = StoreWith(0, 4, {{1, 2}});
  testing::RecordingMessages messages;
  // Four slots need four 32-bit counters, 16 bytes, and a budget one byte short makes that
  // allocation fail.
  MemoryBudget budget(4 * sizeof(std::uint32_t) - 1);
  EXPECT_EQ(BuildFrameTrajectoryIndex(store, messages, budget), 0u);
  EXPECT_EQ(messages.shown,
            (std::vector<UserMessage>{{"Memory failure in generating trj index.", "Error"}}));
  for (const FrameTrajectoryIndex& entry : store.frameTrajectoryIndex)
    EXPECT_EQ(entry, FrameTrajectoryIndex{});
  // The list keeps one zeroed pair per sample because no pair was placed.
  EXPECT_EQ(store.frameTrajectoryList, (Pairs{{0, 0}, {0, 0}}));
}

// Both stores hold the same index, and every slot of it finds exactly its pairs.
void ExpectSameCorrectIndex(const TrackStore& store, const TrackStore& other) {
  // Comparing whole vectors also catches differences in list entries that no slot's count reaches.
  EXPECT_EQ(store.frameTrajectoryIndex, other.frameTrajectoryIndex);
  EXPECT_EQ(store.frameTrajectoryList, other.frameTrajectoryList);
  for (std::int32_t slot = 0; slot < store.slotCount; ++slot) {
    EXPECT_EQ(PairsByIndex(store, slot), PairsBySearch(store, slot));
  }
}

TEST(BuildFrameTrajectoryIndex, SameIndexWhetherOrNotTheSlotsCanBeNoted) {
  // Frames outside 100..199 fall outside the slots, so the noted slots skip samples.
  const auto frames = RandomFrames(7, 30, 40, 90, 210);
  TrackStore noted = StoreWith(100, 100, frames);
  TrackStore reread = StoreWith(100, 100, frames);
  testing::RecordingMessages messages;
  MemoryBudget unlimited;
  // This budget holds exactly the 100 per-slot counters and nothing more, while the other store's
  // budget is unlimited; the two builds must still agree.
  MemoryBudget countersOnly(100 * sizeof(std::uint32_t));
  EXPECT_EQ(BuildFrameTrajectoryIndex(noted, messages, unlimited), 0u);
  EXPECT_EQ(BuildFrameTrajectoryIndex(reread, messages, countersOnly), 0u);
  EXPECT_TRUE(messages.shown.empty());
  ExpectSameCorrectIndex(noted, reread);
}

TEST(BuildFrameTrajectoryIndex, StoreWithoutSlotsIsLeftAlone) {
  TrackStore store;
  testing::RecordingMessages messages;
  // A default store has no slots, so building returns 0, leaves the index empty and shows no
  // message.
  EXPECT_EQ(BuildFrameTrajectoryIndex(store, messages), 0u);
  EXPECT_TRUE(store.frameTrajectoryIndex.empty());
  EXPECT_TRUE(messages.shown.empty());
}

// --- The table the index is built from ---------------------------------------------------

TEST(TrajectoryTable, EntryWithoutSamplesIsHandedOutAgainUnchanged) {
  TrackStore store;
  testing::RecordingMessages messages;
  MemoryBudget budget;
  const TrajectoryHeader first{1, 0, 0.5, 0.5, 0.5, 0.0};
  const TrajectoryHeader second{2, 2, 1.5, 1.5, 0.5, 0.0};
  ASSERT_EQ(AddTrajectory(store, first, messages, budget), 0);
  // Entry 0 has no samples, so AddTrajectory hands out index 0 again instead of appending, and the
  // entry keeps first's header rather than taking second's.
  EXPECT_EQ(AddTrajectory(store, second, messages, budget), 0);
  EXPECT_EQ(store.trajectories[0].header, first);

  store.trajectories[0].samples.push_back(TrajectorySample{});
  // Once entry 0 holds a sample it is not reused, so the call appends at index 1 and stores the
  // header there.
  EXPECT_EQ(AddTrajectory(store, second, messages, budget), 1);
  EXPECT_EQ(store.trajectories[1].header, second);
  EXPECT_EQ(store.trajectoryCount(), 2);
  EXPECT_TRUE(messages.shown.empty());
}

TEST(TrajectoryTable, ATableThatCannotGrowIsEmptied) {
  TrackStore store;
  testing::RecordingMessages messages;
  // The budget fits exactly GrownCapacity(0) trajectories, so filling that many works and the next
  // growth is over budget.
  MemoryBudget budget(GrownCapacity(0) * sizeof(Trajectory));
  for (std::size_t n = 0; n < GrownCapacity(0); ++n) {
    ASSERT_EQ(AddTrajectory(store, TrajectoryHeader{}, messages, budget),
              static_cast<std::int32_t>(n));
    // Giving each entry a sample stops AddTrajectory from reusing it, which forces the table to
    // grow.
    store.trajectories[n].samples.push_back(TrajectorySample{});
  }
  // A failed growth returns -1 and empties the table down to zero capacity, with one error shown.
  EXPECT_EQ(AddTrajectory(store, TrajectoryHeader{}, messages, budget), -1);
  EXPECT_EQ(store.trajectoryCount(), 0);
  EXPECT_EQ(store.trajectories.capacity(), 0u);
  const UserMessage growth{"Failed in allocating memory for TRAJ data.", "Error"};
  EXPECT_EQ(messages.shown, (std::vector<UserMessage>{growth}));
}

}  // namespace
}  // namespace ostrel
