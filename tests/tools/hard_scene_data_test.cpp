// The hard scenes' generator: a seed always gives the same scene, the seeds spread over the
// properties the scenes are made to vary, and what the tracker and the camera log say
// agrees with the truth written beside them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "clock/time_log.h"
#include "tests/cli/program_run.h"
#include "tests/support/recording_messages.h"
#include "tests/support/temp_folder.h"
#include "tools/demo/hard_tracks.h"
#include "tools/demo/hard_truth.h"
#include "track/track_data.h"

namespace ostrel {
namespace {

using demo::DrawHardPlan;
using demo::HardCategory;
using demo::HardPlan;

TEST(HardScenePlan, TheSameSeedGivesTheSameScene) {
  EXPECT_EQ(demo::TruthJson(DrawHardPlan(7), "v"), demo::TruthJson(DrawHardPlan(7), "v"));
  EXPECT_NE(demo::TruthJson(DrawHardPlan(7), "v"), demo::TruthJson(DrawHardPlan(8), "v"));
}

// What a seed draws lies within the bounds the scenes are made for.
void ExpectWithinBounds(const HardPlan& plan) {
  EXPECT_GE(plan.width, 640);
  EXPECT_LE(plan.width, 1920);
  EXPECT_GE(plan.height, 480);
  EXPECT_LE(plan.height, 1080);
  EXPECT_GE(plan.fps, 15);
  EXPECT_LE(plan.fps, 60);
  const double drift = std::abs(plan.clock.driftMsPerMinute);
  if (drift > 0.0) {
    EXPECT_GE(drift, 20.0);
    EXPECT_LE(drift, 120.0);
    EXPECT_GE(plan.seconds, 60);
  } else {
    EXPECT_GE(plan.seconds, 10);
    EXPECT_LE(plan.seconds, 60);
  }
  EXPECT_GE(plan.noiseSigma, 1.0);
  EXPECT_LE(plan.noiseSigma, 6.0);
  EXPECT_FALSE(plan.exposure.steps.empty());
  EXPECT_GE(plan.tracker.every, 1);
  EXPECT_LE(plan.tracker.every, 3);
  for (const demo::SceneObject& object : plan.objects) {
    EXPECT_GE(object.width, 10.0);
    EXPECT_LE(object.width, 200.0);
    EXPECT_GE(object.height, 10.0);
    EXPECT_LE(object.height, 200.0);
  }
}

void ExpectTheCategoryHolds(const HardPlan& plan) {
  const double adjust = std::abs(plan.AdjustMs());
  switch (plan.category) {
    case HardCategory::Inside:
      EXPECT_TRUE(plan.InRange());
      EXPECT_GT(plan.MovingObjects(), 0);
      break;
    case HardCategory::Outside:
      EXPECT_FALSE(plan.InRange());
      EXPECT_GE(adjust, demo::kHardSceneRangeMs + 1000 - 200);  // less what drift can take
      EXPECT_LE(adjust, 4 * demo::kHardSceneRangeMs + 200);
      EXPECT_GT(plan.MovingObjects(), 0);
      break;
    case HardCategory::Still:
      EXPECT_EQ(plan.MovingObjects(), 0);
      EXPECT_FALSE(plan.objects.empty());  // parked cars, detected all along
      break;
  }
}

TEST(HardScenePlan, SeedsSpreadOverWhatTheScenesVary) {
  std::map<HardCategory, int> categories;
  std::set<std::string> codecs;
  std::set<int> trackerEvery;
  int drifting = 0;
  int manyPoints = 0;
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    SCOPED_TRACE(seed);
    const HardPlan plan = DrawHardPlan(seed);
    ExpectWithinBounds(plan);
    ExpectTheCategoryHolds(plan);
    ++categories[plan.category];
    codecs.insert(plan.codec.extension + " " + plan.codec.name.substr(0, 4));
    trackerEvery.insert(plan.tracker.every);
    if (plan.clock.driftMsPerMinute != 0.0) ++drifting;
    if (plan.tracker.featuresPerObject * static_cast<int>(plan.objects.size()) > 200) ++manyPoints;
  }
  // About 70 % inside the range, 20 % outside it and 10 % still.
  EXPECT_NEAR(categories[HardCategory::Inside], 210, 30);
  EXPECT_NEAR(categories[HardCategory::Outside], 60, 20);
  EXPECT_NEAR(categories[HardCategory::Still], 30, 15);
  EXPECT_THAT(codecs, ::testing::UnorderedElementsAre("mov h264", "mp4 h264", "avi mjpe",
                                                      "avi mpeg", "asf wmv2"));
  EXPECT_EQ(trackerEvery, (std::set<int>{1, 2, 3}));
  EXPECT_GT(drifting, 30);
  EXPECT_LT(drifting, 100);
  EXPECT_GT(manyPoints, 10);
}

TEST(HardScenePlan, OverridesReplaceOnlyWhatTheyName) {
  demo::HardOverrides overrides;
  overrides.seconds = 12;
  overrides.errorMs = 25'000;
  const HardPlan drawn = DrawHardPlan(100);
  const HardPlan pinned = DrawHardPlan(100, overrides);
  EXPECT_EQ(pinned.seconds, 12);
  EXPECT_EQ(pinned.clock.errorMs, 25'000);
  EXPECT_EQ(pinned.category, HardCategory::Outside);
  EXPECT_EQ(pinned.width, drawn.width);
  EXPECT_EQ(pinned.fps, drawn.fps);
  EXPECT_EQ(pinned.codec.name, drawn.codec.name);
  EXPECT_EQ(pinned.tracker.every, drawn.tracker.every);
  overrides.still = true;
  EXPECT_EQ(DrawHardPlan(100, overrides).MovingObjects(), 0);
}

// The tracker stamps each frame with its true time: log start + correction + position, where
// the correction is the truth's at that position, give or take the tracker's jitter.
void ExpectClocksFollowTheTruth(const HardPlan& plan, const demo::HardTracks& tracks) {
  ASSERT_FALSE(tracks.points.empty());
  std::map<std::int32_t, std::int32_t> clockOfFrame;
  std::int32_t lastFrame = 0;
  for (const testing::PointRecord& record : tracks.points) {
    EXPECT_GT(record.frame, lastFrame);  // never a raw 0, which would start a segment
    lastFrame = record.frame;
    const double position = plan.clock.PositionMs(record.frame - 1);
    const double truth = plan.clock.LogStartMs() + plan.clock.CorrectionAt(position) + position;
    // Beyond its jitter, a tracker's clock may be held back from going backwards by a few ms.
    EXPECT_NEAR(record.clockMs, truth, plan.tracker.jitterMs + 5.0);
    EXPECT_LE(record.points.size(), 1000u);
    clockOfFrame[record.frame] = record.clockMs;
  }
  for (const testing::TrajectoryRecord& trajectory : tracks.trajectories) {
    for (const testing::TrajectorySampleLine& sample : trajectory.samples) {
      ASSERT_TRUE(clockOfFrame.contains(sample.frame));
      EXPECT_EQ(sample.clockMs, clockOfFrame[sample.frame]);
      for (const TrackPoint& corner : sample.corners) {
        EXPECT_GE(corner.x, 0.0);
        EXPECT_LE(corner.x, 1.0);
      }
    }
  }
}

TEST(HardSceneTracks, ClocksFollowTheTruth) {
  // 104 drifts, 109 has feature points and runs every third frame, 118 is still.
  for (const std::uint32_t seed : {100u, 104u, 109u, 118u}) {
    SCOPED_TRACE(seed);
    demo::HardOverrides overrides;
    overrides.seconds = seed == 104 ? 60 : 10;
    const HardPlan plan = DrawHardPlan(seed, overrides);
    const demo::HardTracks tracks = demo::TrackHardScene(plan);
    EXPECT_EQ(static_cast<int>(tracks.points.size()),
              (plan.frames() + plan.tracker.every - 1) / plan.tracker.every);
    ExpectClocksFollowTheTruth(plan, tracks);
  }
}

TEST(HardSceneTracks, TheDriftMovesTheCorrectionAlongTheVideo) {
  demo::HardOverrides overrides;
  overrides.seconds = 60;
  const HardPlan plan = DrawHardPlan(104, overrides);
  ASSERT_NE(plan.clock.driftMsPerMinute, 0.0);
  EXPECT_NEAR(plan.AdjustMsAtEnd() - plan.AdjustMsAtStart(),
              plan.clock.driftMsPerMinute * plan.durationMs() / 60'000.0, 1e-6);
  EXPECT_NEAR(plan.AdjustMs(), (plan.AdjustMsAtStart() + plan.AdjustMsAtEnd()) / 2, 1e-6);
  EXPECT_EQ(plan.AdjustMsAtStart(), -plan.clock.errorMs);
}

TEST(HardSceneTracks, TheCameraLogReadsAsTheTruthSays) {
  const HardPlan plan = DrawHardPlan(100);
  const testing::TempFolder folder;
  testing::WriteTimeLog(folder.path() / "hard.log", demo::HardTimeLog(plan, "hard01"));
  ClockOffset offset;
  testing::RecordingMessages messages;
  ASSERT_TRUE(ReadTimeLog(offset, folder.File("hard01.avi"), messages));
  EXPECT_EQ(offset.adjustMs, 0);
  EXPECT_EQ(offset.startMs, plan.clock.LogStartMs());
  EXPECT_EQ(offset.startMs + plan.AdjustMsAtStart(), plan.clock.trueStartMs);
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program writes the folder of the plan it draws: its truth, a log and tracking files
// that load without a complaint, and clocks that agree with the truth.
TEST(HardSceneFolder, TheWrittenFolderLoadsAndAgreesWithItsTruth) {
  const testing::TempFolder folder;
  const testing::ProgramRun run = testing::RunCommandLine(
      std::string(MAKE_DEMO_DATA_PATH) + " '" + folder.path().string() +
      "' --scene hard --seed 104 --size 320x240 --seconds 3 --fps 10 --error-ms -4321");
  ASSERT_EQ(run.status, 0) << run.err;
  demo::HardOverrides overrides;
  overrides.width = 320;
  overrides.height = 240;
  overrides.seconds = 3;
  overrides.fps = 10;
  overrides.errorMs = -4321;
  const HardPlan plan = DrawHardPlan(104, overrides);
  const std::string video = "hard01." + plan.codec.extension;
  EXPECT_EQ(run.out, folder.File(video) + "\n");
  EXPECT_EQ(ReadText(folder.path() / "truth.json"), demo::TruthJson(plan, video));
  EXPECT_GT(std::filesystem::file_size(folder.path() / video), 0u);

  testing::RecordingMessages messages;
  ClockOffset offset;
  ASSERT_TRUE(ReadTimeLog(offset, folder.File(video), messages));
  EXPECT_EQ(offset.startMs, plan.clock.LogStartMs());
  TrackStore store;
  TrackDataReport report;
  ASSERT_TRUE(LoadTrackData(store, folder.File(video), messages, {}, &report));
  EXPECT_TRUE(messages.shown.empty());
  const demo::HardTracks tracks = demo::TrackHardScene(plan);
  ASSERT_EQ(store.pointFrameCount(), static_cast<std::int32_t>(tracks.points.size()));
  EXPECT_EQ(store.pointFrames.front().clockMs, tracks.points.front().clockMs);
  EXPECT_EQ(store.trajectoryCount(), static_cast<std::int32_t>(tracks.trajectories.size()));
  // The first frame's stamp: the log's start with the correction 4321 ms, within the jitter.
  EXPECT_NEAR(store.pointFrames.front().clockMs, offset.startMs + 4321,
              plan.tracker.jitterMs + 1.0);
}

}  // namespace
}  // namespace ostrel
