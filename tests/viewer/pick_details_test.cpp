// What the viewer tells about a picked box or point: the clock time as h:mm:ss.mmm, and the
// facts of each kind of pick, with nothing for a pick the store no longer holds.
#include "viewer/pick_details.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/overlay/overlay_fixture.h"

namespace ostrel {
namespace {

TEST(PickDetails, ClockTimesAreHoursMinutesSecondsAndMilliseconds) {
  struct Case {
    ClockMs time;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "0:00:00.000"}, Case{36'000'680, "10:00:00.680"}, Case{3'599'999, "0:59:59.999"},
        Case{86'399'999, "23:59:59.999"}, Case{90'000'001, "25:00:00.001"},
        Case{-1'500, "-0:00:01.500"}, Case{std::numeric_limits<ClockMs>::max(), "596:31:23.647"},
        Case{std::numeric_limits<ClockMs>::min(), "-596:31:23.648"}}) {
    EXPECT_EQ(ClockTimeText(c.time), c.text) << c.time;
  }
}

TEST(PickDetails, ABoxTellsItsTrajectoryAndAPointItsPosition) {
  testing::StoreBuilder builder(3);
  builder.Points(2, {TrackPoint{0.25, 0.75}, TrackPoint{0.5, 0.125}});
  TrajectorySample sample;
  sample.frame = 1234;
  sample.clockMs = 36'000'680;
  sample.score = 0.5;
  TrajectorySample before;
  before.score = 0.25;
  const std::int32_t trajectory = builder.Trajectory(2, {before, sample});
  builder.Show(2, trajectory, 1);
  TrackStore store = builder.Build(2);
  store.trajectories[0].header.id = 77;
  store.trajectories[0].header.score = 0.875;
  store.pointFrames[2].frame = 1234;
  store.pointFrames[2].clockMs = 36'000'680;

  const OverlayPick box{OverlayPick::Kind::Box, trajectory, 1, -1};
  EXPECT_EQ(PickDetailsText(store, box),
            "Trajectory 77\nKind 2, score 0.500 (trajectory mean 0.375)\n"
            "Frame 1234 at 36000680 ms (10:00:00.680)");
  const OverlayPick point{OverlayPick::Kind::Point, -1, -1, 1};
  EXPECT_EQ(PickDetailsText(store, point),
            "Point at x 0.5000, y 0.1250\nFrame 1234 at 36000680 ms (10:00:00.680)");

  // A pick that names nothing the store holds tells nothing.
  for (const OverlayPick& stale : {OverlayPick{OverlayPick::Kind::Box, 1, 0, -1},
                                   OverlayPick{OverlayPick::Kind::Box, 0, 2, -1},
                                   OverlayPick{OverlayPick::Kind::Box, -1, 0, -1},
                                   OverlayPick{OverlayPick::Kind::Point, -1, -1, 2},
                                   OverlayPick{OverlayPick::Kind::Point, -1, -1, -1}}) {
    EXPECT_EQ(PickDetailsText(store, stale), "")
        << stale.trajectory << " " << stale.sample << " " << stale.point;
  }
  store.CurrentSlot = -1;
  EXPECT_EQ(PickDetailsText(store, point), "") << "no current frame, no point";
}

// A trajectory's score is kept as its samples' total for some kinds: the note tells the
// picked sample's own score, and the mean over the trajectory as such.
TEST(PickDetails, ABoxTellsItsSamplesScoreAndTheTrajectorysMean) {
  struct Case {
    std::vector<double> scores;
    std::int32_t picked;
    const char* text;
  };
  const std::vector<Case> cases = {
      {std::vector<double>(599, 1.0), 598, "score 1.000 (trajectory mean 1.000)"},
      {{0.25, 0.75, 2.0}, 0, "score 0.250 (trajectory mean 1.000)"},
      {{0.25, 0.75, 2.0}, 2, "score 2.000 (trajectory mean 1.000)"},
      {{4.5}, 0, "score 4.500 (trajectory mean 4.500)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testing::StoreBuilder builder(1);
    std::vector<TrajectorySample> samples(c.scores.size());
    double total = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i].score = c.scores[i];
      total += c.scores[i];
    }
    const std::int32_t trajectory = builder.Trajectory(1, samples);
    builder.Show(0, trajectory, c.picked);
    TrackStore store = builder.Build(0);
    store.trajectories[0].header.score = total;  // as the reader keeps it for kinds 1 and 2
    const std::string text =
        PickDetailsText(store, OverlayPick{OverlayPick::Kind::Box, trajectory, c.picked, -1});
    EXPECT_NE(text.find(std::string("Kind 1, ") + c.text + "\n"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace ostrel
