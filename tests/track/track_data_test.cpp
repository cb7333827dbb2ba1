/*
 * Tests LoadTrackData, which reads a video's point file and then its trajectory file into one
 * TrackStore. It can fill a TrackDataReport and shows failures through the fixture's messages. A
 * failed point file stops the load before the trajectory file is opened and leaves the store
 * empty. A failed trajectory file returns false but keeps the points. The limits for each file
 * reach only that file's reader.
 */
#include "track/track_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/track/trajectory_fixture.h"

namespace ostrel {
namespace {

using testing::SampleAt;
using testing::StoredFrames;
using testing::TrajectoryFixture;
using testing::TrajectoryOf;
using Frames = std::vector<std::vector<std::int32_t>>;

// Gives each test the TrajectoryFixture's folder, store, video and messages.
class TrackDataTest : public ::testing::Test, public TrajectoryFixture {
 protected:
  // Something of an earlier video, which every load must replace.
  void FillWithEarlierVideo() {
    // Uses sizes and slot numbers that no load of the fixture's files produces, so any field a
    // load leaves unchanged shows up in the checks.
    store.pointFrames.resize(3);
    store.trajectories.resize(2);
    store.frameTrajectoryList.resize(4);
    store.slotCount = 7;
    store.CurrentSlot = 5;
  }
};

// The fixture's point file holds frames 10 to 59, so firstFrame is 10 and slotCount is 50. Frame
// 21 is index entry 11, and {1, 1} points at the second list element with a count of one.
TEST_F(TrackDataTest, LoadsPointsThenTrajectories) {
  Write({TrajectoryOf(1, {SampleAt(20), SampleAt(21)})});
  FillWithEarlierVideo();
  TrackDataReport report;
  ASSERT_TRUE(LoadTrackData(store, Video(), messages, {}, &report));
  EXPECT_EQ(store.pointFrameCount(), 2);
  EXPECT_EQ(store.firstFrame, 10);
  EXPECT_EQ(store.slotCount, 50);
  EXPECT_EQ(store.CurrentSlot, -1);
  EXPECT_EQ(StoredFrames(store), (Frames{{20, 21}}));
  EXPECT_EQ(store.frameTrajectoryList.size(), 2u);
  EXPECT_EQ(store.frameTrajectoryIndex[11], (FrameTrajectoryIndex{1, 1}));
  EXPECT_EQ(report.points.path, folder.File("clip.lpa"));
  EXPECT_EQ(report.trajectories.path, TrajectoryPath());
  EXPECT_EQ(report.trajectories.samplesStored, 2u);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TrackDataTest, FailedPointFileMeansTheTrajectoryFileIsNotRead) {
  struct Case {
    const char* name;
    bool trajectoryFileExists;
  };
  // A fresh fixture per case keeps the removed point file from carrying over. The one message
  // shown is the same whether or not a trajectory file exists.
  for (const Case c :
       {Case{"trajectory file present", true}, Case{"trajectory file missing", false}}) {
    SCOPED_TRACE(c.name);
    TrajectoryFixture fixture;
    std::filesystem::remove(fixture.folder.File("clip.lpa"));
    if (c.trajectoryFileExists) fixture.Write({TrajectoryOf(1, {SampleAt(20)})});
    TrackDataReport report;
    report.trajectories.headerLines = 99;
    EXPECT_FALSE(LoadTrackData(fixture.store, fixture.Video(), fixture.messages, {}, &report));
    EXPECT_EQ(fixture.messages.shown,
              (std::vector<UserMessage>{{"File open failed.", fixture.folder.File("clip.lpa")}}));
    EXPECT_EQ(fixture.store.trajectoryCount(), 0);
    EXPECT_EQ(report.trajectories.headerLines, 99u);  // untouched: never read
  }
}

// Even the failed load clears the earlier video's tables, sets slotCount to 0 and sets CurrentSlot
// back to -1.
TEST_F(TrackDataTest, FailedPointFileLeavesNoEarlierData) {
  std::filesystem::remove(folder.File("clip.lpa"));
  FillWithEarlierVideo();
  EXPECT_FALSE(LoadTrackData(store, Video(), messages));
  EXPECT_TRUE(store.pointFrames.empty());
  EXPECT_TRUE(store.trajectories.empty());
  EXPECT_TRUE(store.frameTrajectoryList.empty());
  EXPECT_EQ(store.slotCount, 0);
  EXPECT_EQ(store.CurrentSlot, -1);
}

// Nothing was written, so there is no trajectory file. The points stay loaded, and the index is
// still sized for all 50 frames.
TEST_F(TrackDataTest, MissingTrajectoryFileFailsButKeepsThePoints) {
  EXPECT_FALSE(LoadTrackData(store, Video(), messages));
  EXPECT_EQ(messages.shown, (std::vector<UserMessage>{{"File open failed.", TrajectoryPath()}}));
  EXPECT_EQ(store.pointFrameCount(), 2);
  EXPECT_EQ(store.slotCount, 50);
  EXPECT_EQ(store.frameTrajectoryIndex.size(), 50u);
}

// A zero budget for the points fails with one message captioned with the point file's path. A zero
// budget for the trajectories shows the allocation error and then the load failure, while the
// points still load.
TEST_F(TrackDataTest, LimitsReachEachFile) {
  Write({TrajectoryOf(1, {SampleAt(20)})});
  TrackDataLimits pointsStarved;
  pointsStarved.points.memoryBudgetBytes = 0;
  EXPECT_FALSE(LoadTrackData(store, Video(), messages, pointsStarved));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, folder.File("clip.lpa"));

  messages.shown.clear();
  TrackDataLimits trajectoriesStarved;
  trajectoriesStarved.trajectories.memoryBudgetBytes = 0;
  EXPECT_FALSE(LoadTrackData(store, Video(), messages, trajectoriesStarved));
  EXPECT_EQ(messages.shown,
            (std::vector<UserMessage>{{"Failed in allocating memory for TRAJ data.", "Error"},
                                      {"Load trajectories failed.", TrajectoryPath()}}));
  EXPECT_EQ(store.pointFrameCount(), 2);
}

}  // namespace
}  // namespace ostrel
