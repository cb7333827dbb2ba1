// The summary of a load along the tracking clock, made from tracking data written to disk and
// loaded as an Open loads it, and the strip's columns over a video under a clock offset.
#include "viewer/timeline_summary.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/point_file_writer.h"
#include "tests/support/recording_messages.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trajectory_file_writer.h"
#include "track/track_data.h"
#include "video/playback_clock.h"
#include "viewer/timeline_columns.h"

namespace ostrel::testing {
namespace {

constexpr ClockMs kFirstMs = 50'000;

// A frame of the point file: its number and its clock, relative to kFirstMs.
struct FrameAt {
  std::int32_t frame;
  std::int32_t ms;
};

std::vector<FrameAt> Steady(std::int32_t firstFrame, std::int32_t count, std::int32_t fromMs,
                            std::int32_t stepMs) {
  std::vector<FrameAt> frames;
  for (std::int32_t i = 0; i < count; ++i) frames.push_back({firstFrame + i, fromMs + i * stepMs});
  return frames;
}

std::vector<FrameAt> Joined(std::vector<FrameAt> a, const std::vector<FrameAt>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Writes the tracking files of clip.avi and loads them: the point file's frames, and when
// given, one trajectory for each list of frame numbers, with a sample in each.
TrackStore Loaded(const TempFolder& folder, const std::vector<FrameAt>& frames,
                  const std::optional<std::vector<std::vector<std::int32_t>>>& trajectories) {
  std::vector<PointRecord> records;
  std::map<std::int32_t, std::int32_t> clockOf;
  for (const FrameAt& at : frames) {
    records.emplace_back(at.frame, kFirstMs + at.ms, std::vector<TrackPoint>{{0.5, 0.5}});
    clockOf[at.frame] = kFirstMs + at.ms;
  }
  if (!frames.empty()) WritePointFile(folder.File("clip.lpa"), records);
  if (trajectories) {
    std::vector<TrajectoryRecord> written;
    for (const std::vector<std::int32_t>& sampled : *trajectories) {
      TrajectoryRecord record{static_cast<std::int32_t>(written.size()) + 1, 0, 0, 0, 0, {}};
      for (const std::int32_t frame : sampled) {
        TrajectorySampleLine sample;
        sample.frame = frame;
        sample.clockMs = clockOf[frame];
        sample.corners = {TrackPoint{0.4, 0.4}, TrackPoint{0.6, 0.4}, TrackPoint{0.6, 0.6},
                          TrackPoint{0.4, 0.6}};
        record.samples.push_back(sample);
      }
      written.push_back(record);
    }
    WriteTrajectoryFile(folder.File("clip.traj"), written);
  }
  TrackStore store;
  RecordingMessages messages;
  LoadTrackData(store, folder.File("clip.avi"), messages);
  return store;
}

// What a stretch of the clock, relative to kFirstMs, must hold.
struct SpanCheck {
  double fromMs;
  double toMs;
  TimelineSpan expected;
};

struct SummaryCase {
  const char* name;
  std::vector<FrameAt> frames;
  std::optional<std::vector<std::vector<std::int32_t>>> trajectories;
  std::int32_t frameMs;
  std::int64_t firstMs;  // relative to kFirstMs
  std::int64_t endMs;
  std::int32_t mostAlive;
  std::vector<SpanCheck> spans;
};

TEST(TimelineSummaryTest, CoverageGapsAndTrajectoriesAliveAlongTheClock) {
  const std::vector<std::vector<std::int32_t>> none{};
  const SummaryCase cases[] = {
      {"steady frames",
       Steady(0, 10, 0, 40),
       none,
       40,
       0,
       400,
       0,
       {{0, 400, {1.0, 0}}, {-400, 0, {0.0, 0}}, {400, 800, {0.0, 0}}, {-200, 200, {0.5, 0}}}},
      // The clock jumps on between frames 4 and 5: frame 4 holds for one usual step.
      {"a jump of the clock",
       Joined(Steady(0, 5, 0, 40), Steady(5, 5, 1000, 40)),
       none,
       40,
       0,
       1200,
       0,
       {{0, 200, {1.0, 0}},
        {200, 1000, {0.0, 0}},
        {100, 300, {0.5, 0}},
        {1000, 1200, {1.0, 0}},
        {0, 1200, {400.0 / 1200.0, 0}}}},
      // Frames 5 to 7 are missing from the numbering and from the clock.
      {"missing frames",
       Joined(Steady(0, 5, 0, 40), Steady(8, 5, 320, 40)),
       none,
       40,
       0,
       520,
       0,
       {{0, 200, {1.0, 0}}, {200, 320, {0.0, 0}}, {320, 520, {1.0, 0}}}},
      // A step of one and a half usual steps still joins the frames; a longer one does not.
      {"jitter against a gap",
       {{0, 0}, {1, 40}, {2, 80}, {3, 140}, {4, 180}, {5, 241}, {6, 281}},
       none,
       40,
       0,
       321,
       0,
       {{80, 140, {1.0, 0}}, {180, 220, {1.0, 0}}, {220, 241, {0.0, 0}}}},
      {"no point file", {}, std::nullopt, kAssumedFrameMs, 0, 0, 0, {{-1000, 1000, {0.0, 0}}}},
      {"no trajectory file",
       Steady(0, 4, 0, 40),
       std::nullopt,
       40,
       0,
       160,
       0,
       {{0, 160, {1.0, 0}}}},
      // Trajectories of frames 0-9, 3-6 and 5: 1, 2, 3 and 2 alive, then 1 again.
      {"trajectories alive",
       Steady(0, 10, 0, 40),
       std::vector<std::vector<std::int32_t>>{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 4, 5, 6}, {5}},
       40,
       0,
       400,
       3,
       {{0, 120, {1.0, 1}},
        {120, 200, {1.0, 2}},
        {200, 240, {1.0, 3}},
        {240, 280, {1.0, 2}},
        {280, 400, {1.0, 1}},
        {210, 210, {1.0, 3}},
        {0, 400, {1.0, 3}}}},
      // Clocks that go back: every frame holds for a usual step where it lies.
      {"a clock that goes back",
       {{0, 500}, {1, 540}, {2, 0}, {3, 40}},
       none,
       40,
       0,
       580,
       0,
       {{0, 80, {1.0, 0}}, {80, 500, {0.0, 0}}, {500, 580, {1.0, 0}}}},
      {"a single frame",
       {{0, 0}},
       none,
       kAssumedFrameMs,
       0,
       kAssumedFrameMs,
       0,
       {{0, kAssumedFrameMs, {1.0, 0}}, {kAssumedFrameMs, 100, {0.0, 0}}}},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const TrackStore store = Loaded(folder, c.frames, c.trajectories);
    const TimelineSummary summary = SummariseTracking(store);
    EXPECT_EQ(summary.empty(), c.frames.empty());
    EXPECT_EQ(summary.frameMs, c.frameMs);
    if (!c.frames.empty()) {
      EXPECT_EQ(summary.firstMs, kFirstMs + c.firstMs);
      EXPECT_EQ(summary.endMs, kFirstMs + c.endMs);
      EXPECT_EQ(summary.binMs, 1) << "a short recording is summed up to the millisecond";
    }
    EXPECT_EQ(summary.mostAlive, c.mostAlive);
    for (const SpanCheck& check : c.spans) {
      const TimelineSpan span =
          SpanOfTimeline(summary, kFirstMs + check.fromMs, kFirstMs + check.toMs);
      EXPECT_NEAR(span.covered, check.expected.covered, 1e-9)
          << "from " << check.fromMs << " to " << check.toMs;
      EXPECT_EQ(span.mostAlive, check.expected.mostAlive)
          << "from " << check.fromMs << " to " << check.toMs;
    }
  }
}

// 1,000 frames over about 40 s: more milliseconds than bins, so bins of 2 ms, the last one
// a single millisecond long.
TEST(TimelineSummaryTest, ALongRecordingIsSummedUpInWiderBinsToItsEdges) {
  TempFolder folder;
  std::vector<FrameAt> frames = Steady(0, 999, 0, 40);
  frames.push_back({999, 998 * 40 + 41});
  const TimelineSummary summary = SummariseTracking(
      Loaded(folder, frames, std::vector<std::vector<std::int32_t>>{{0, 1}, {1, 998, 999}}));
  const std::int64_t span = 998 * 40 + 41 + 40;
  ASSERT_GT(span, kMostTimelineBins);
  EXPECT_EQ(summary.binMs, 2);
  ASSERT_EQ(summary.bins.size(), static_cast<std::size_t>(span / 2 + 1));
  EXPECT_EQ(summary.BinLength(summary.bins.size() - 1), 1);
  EXPECT_EQ(summary.BinLength(0), 2);
  EXPECT_EQ(summary.bins.front(), (TimelineBin{2, 1}));
  EXPECT_EQ(summary.bins.back(), (TimelineBin{1, 1}));
  EXPECT_EQ(summary.mostAlive, 2);
  const double end = static_cast<double>(summary.endMs);
  const struct {
    double from;
    double to;
    TimelineSpan expected;
  } checks[] = {
      {end - 1, end, {1.0, 1}},
      {end - 1, end + 1, {0.5, 1}},
      {kFirstMs - 2.0, kFirstMs + 2.0, {0.5, 1}},
      {kFirstMs + 40.5, kFirstMs + 41.0, {1.0, 2}},      // narrower than a bin
      {kFirstMs + 1000.0, kFirstMs + 1000.0, {1.0, 0}},  // frame 25: no trajectory
      {end, end + 100, {0.0, 0}},
  };
  for (const auto& check : checks) {
    const TimelineSpan got = SpanOfTimeline(summary, check.from, check.to);
    EXPECT_NEAR(got.covered, check.expected.covered, 1e-9) << check.from << " to " << check.to;
    EXPECT_EQ(got.mostAlive, check.expected.mostAlive) << check.from << " to " << check.to;
  }
}

TEST(TimelineColumnsTest, TheClockOffsetMovesTheSummaryUnderTheVideo) {
  TempFolder folder;
  // Frames over [0, 420) ms after kFirstMs, with a gap over [200, 300); two trajectories
  // alive in frame 8, one in frames 0 to 2.
  const TimelineSummary summary =
      SummariseTracking(Loaded(folder, Joined(Steady(0, 5, 0, 40), Steady(7, 3, 300, 40)),
                               std::vector<std::vector<std::int32_t>>{{0, 1, 2, 8}, {8}}));
  const ReferenceTime stop = 400 * kReferenceUnitsPerMs;
  const struct {
    ClockMs startMs;
    std::vector<double> covered;
    std::vector<std::int32_t> alive;
  } cases[] = {
      {kFirstMs, {1, 1, 0, 1}, {1, 1, 0, 2}},
      {kFirstMs + 200, {0, 1, 0.2, 0}, {0, 2, 0, 0}},
      {kFirstMs - 100, {0, 1, 1, 0}, {0, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startMs - kFirstMs);
    const std::vector<TimelineSpan> columns =
        TimelineColumns(summary, ClockOffset{c.startMs, 0}, stop, 4);
    ASSERT_EQ(columns.size(), 4u);
    for (std::size_t x = 0; x < columns.size(); ++x) {
      EXPECT_NEAR(columns[x].covered, c.covered[x], 1e-9) << "column " << x;
      EXPECT_EQ(columns[x].mostAlive, c.alive[x]) << "column " << x;
    }
  }
  EXPECT_TRUE(TimelineColumns(summary, ClockOffset{}, stop, 0).empty());
  EXPECT_TRUE(TimelineColumns(summary, ClockOffset{}, 0, 100).empty());
}

TEST(TimelineColumnsTest, PositionsAndColumnsWithinTheStrip) {
  constexpr ReferenceTime kStop = 10'000'000;
  const struct {
    ReferenceTime position;
    int width;
    int column;
  } columns[] = {
      {0, 100, 0},      {99'999, 100, 0}, {100'000, 100, 1}, {kStop - 1, 100, 99},
      {kStop, 100, 99}, {-5, 100, 0},     {5'000'000, 7, 3}, {5'000'000, 0, -1},
  };
  for (const auto& c : columns) {
    EXPECT_EQ(ColumnOfPosition(c.position, kStop, c.width), c.column)
        << c.position << " in " << c.width;
  }
  EXPECT_EQ(ColumnOfPosition(5, 0, 100), -1);
  const struct {
    double fraction;
    ReferenceTime position;
  } fractions[] = {{0.0, 0}, {0.25, 2'500'000}, {1.0, kStop - 1}, {-0.5, 0}, {2.0, kStop - 1}};
  for (const auto& f : fractions) {
    EXPECT_EQ(PositionAtFraction(f.fraction, kStop), f.position) << f.fraction;
  }
  EXPECT_EQ(PositionAtFraction(0.5, 0), 0);
}

}  // namespace
}  // namespace ostrel::testing
