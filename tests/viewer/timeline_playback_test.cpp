// What the timeline strip asks of the viewer: a seek to a position, where playback stands in
// the video, and the summary each Open makes of its tracking data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/viewer/playback_fixture.h"
#include "viewer/playback_control.h"
#include "viewer/timeline_summary.h"

namespace ostrel::testing {
namespace {

class TimelinePlaybackTest : public PlaybackTest {};

TEST_F(TimelinePlaybackTest, ASeekGoesToItsPositionWithinTheVideoAndTheFrameFollowsWhenShown) {
  OpenMinute();
  // A target below zero is sought at 0 and one past the 600'000'000 stop at one unit before it;
  // the percent is truncated, as 222'000'000 * 100 / 600'000'000 = 37.
  const struct {
    ReferenceTime target;
    ReferenceTime sought;
    int percent;
  } cases[] = {
      {222'000'000, 222'000'000, 37},
      {-5, 0, 0},
      {900'000'000, 599'999'999, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    log.clear();
    // A seek makes exactly two calls, the graph's SetPositions before the trackbar update.
    SeekToPosition(state, ui, c.target);
    EXPECT_EQ(log, (CallLog{"g1.SetPositions " + std::to_string(c.sought),
                            "SetTrackbarPosition " + std::to_string(c.percent)}));
    EXPECT_EQ(ui.trackbar, c.percent);
  }
  // Seeking alone leaves the shown slot alone; only FollowShownFrame reads the frame's own time
  // stamp, here 22.2 s, and moves to slot 22.
  EXPECT_EQ(state.trackStore.CurrentSlot, 0) << "the picture still shows the frame before";
  Graph().framePosition = 222'000'000;
  FollowShownFrame(state, ui);
  EXPECT_EQ(state.trackStore.CurrentSlot, 22);
}

TEST_F(TimelinePlaybackTest, NoSeekAndNoExtentBeforeAnOpenOrWithoutALength) {
  SeekToPosition(state, ui, 100);
  EXPECT_FALSE(ReadPlaybackExtent(state));
  EXPECT_TRUE(log.empty());
  OpenMinute();
  // A stop position of 0 means a video without a length: both seek and extent give up without
  // calling the graph.
  Graph().stopPosition = 0;
  Graph().position = 0;
  SeekToPosition(state, ui, 100);
  EXPECT_FALSE(ReadPlaybackExtent(state));
  EXPECT_EQ(log, CallLog{}) << "a video without a length is not sought";
}

TEST_F(TimelinePlaybackTest, TheExtentTellsTheFrameOnScreenAndTheLength) {
  OpenMinute();
  Graph().position = 159'000'000;
  EXPECT_EQ(ReadPlaybackExtent(state), (PlaybackExtent{159'000'000, 600'000'000}));
  // Once the graph reports the shown frame's own time stamp, the extent uses it instead of the
  // current position.
  Graph().framePosition = 150'000'000;
  EXPECT_EQ(ReadPlaybackExtent(state), (PlaybackExtent{150'000'000, 600'000'000}));
}

TEST_F(TimelinePlaybackTest, EachOpenSumsUpItsOwnTrackingData) {
  OpenMinute();
  EXPECT_EQ(state.timeline.load, 1u);
  EXPECT_EQ(state.timeline.firstMs, kVideoStartMs);
  EXPECT_EQ(state.timeline.endMs, kVideoStartMs + 60'000);
  EXPECT_EQ(state.timeline.mostAlive, 1);
  EXPECT_EQ(SpanOfTimeline(state.timeline, kVideoStartMs, kVideoStartMs + 60'000),
            (TimelineSpan{1.0, 1}));
  // The same video again, now with frames for its first ten seconds and no trajectories.
  std::vector<ClockMs> clocks;
  // Ten frames at 0 to 9000 ms; the last holds one 1000 ms step, so coverage ends at 10'000 ms,
  // half of the 20 s span checked below.
  for (ClockMs ms = 0; ms < 10'000; ms += 1000) clocks.push_back(ms);
  // Without a trajectory file the second Open finds no trajectories, so mostAlive drops to 0.
  std::filesystem::remove(folder.File("cam07_012.traj"));
  OpenQuietly(Camera(clocks, true, false));
  EXPECT_EQ(state.timeline.load, 2u);
  EXPECT_EQ(state.timeline.endMs, kVideoStartMs + 10'000);
  EXPECT_EQ(state.timeline.mostAlive, 0);
  EXPECT_EQ(SpanOfTimeline(state.timeline, kVideoStartMs, kVideoStartMs + 20'000),
            (TimelineSpan{0.5, 0}));
}

}  // namespace
}  // namespace ostrel::testing
