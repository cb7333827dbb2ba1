/*
 * Drives the playback control functions against the fixture's scripted graph and interface.
 * Position, frame position, stop position, events and graph state are set by hand, and each call
 * is checked through the shared call log, the trackbar value and ui.redraws. Two clocks are kept
 * apart. PlaybackTick reads the playback position and only moves the trackbar. FollowShownFrame
 * takes the shown frame's time stamp, or the position when the frame has none, turns it into video
 * time with the clock offset, moves the track store's current slot and asks for a redraw.
 * Reference times count 10'000'000 units to the second.
 */
#include "viewer/playback_control.h"

#include <gtest/gtest.h>

#include "tests/viewer/playback_fixture.h"
#include "track/frame_lookup.h"
#include "video/playback_clock.h"
#include "viewer/open_video.h"

namespace ostrel::testing {
namespace {

constexpr ReferenceTime kUnitsPerSecond = 10'000'000;

struct TimeCase {
  ReferenceTime position;
  ClockMs startMs;
  ClockMs videoTime;
};

TEST(PositionToVideoTimeTest, WholeMillisecondsPlusTheStart) {
  // The position is divided by 10'000 into whole milliseconds, truncating toward zero, and then
  // added to startMs. For example, 123'456'789 gives 12'345, plus 36'000'000 is 36'012'345. In the
  // last case 60'000 + 2'147'483'000 exceeds the 32-bit range and comes out 2^32 lower.
  const TimeCase cases[] = {
      {123'456'789, 36'000'000, 36'012'345},  // 0.6789 ms dropped
      {9'999, 36'000'000, 36'000'000},        // under 1 ms
      {0, -5'000, -5'000},
      {129'999, 0, 12},
      {-9'999, 7, 7},  // truncated toward zero, not down
      {-10'000, 7, 6},
      {600'000'000, 2'147'483'000, -2'147'424'296},  // the sum wraps in 32 bits
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(PositionToVideoTime(c.position, ClockOffset{c.startMs, 0}), c.videoTime)
        << c.position << " + " << c.startMs;
  }
}

TEST(ShowPlaybackPercentTest, TruncatedPercentOfTheStopAndNothingForAStopOfZero) {
  CallLog log;
  ScriptedUi ui(log);
  // With a stop of 0 no percent is worked out and nothing is logged. Otherwise the percent
  // truncates: 599'999'999 of 600'000'000 is 99, not 100.
  ShowPlaybackPercent(ui, 5 * kUnitsPerSecond, 0);
  EXPECT_TRUE(log.empty());
  ShowPlaybackPercent(ui, 599'999'999, 600'000'000);
  ShowPlaybackPercent(ui, 300'000'000, 600'000'000);
  ShowPlaybackPercent(ui, 600'000'000, 600'000'000);
  EXPECT_EQ(log, (CallLog{"SetTrackbarPosition 99", "SetTrackbarPosition 50",
                          "SetTrackbarPosition 100"}));
}

class PlaybackControlTest : public PlaybackTest {};

TEST_F(PlaybackControlTest, ATickWhileRunningMovesTheTrackbarAlone) {
  OpenMinute();
  Graph().position = 150'000'000;  // 15 s
  Graph().framePosition = 140'000'000;
  PlaybackTick(state, ui);
  // 15 s is 25 percent of this camera's stop, as the value shows. The slot stays 0 because the
  // tick never reads the frame position.
  EXPECT_EQ(ui.trackbar, 25);
  EXPECT_EQ(state.trackStore.CurrentSlot, 0) << "the frame follows the picture, not the tick";
  EXPECT_TRUE(ui.redraws.empty());
}

TEST_F(PlaybackControlTest, EachShownFrameMovesFrameAndOverlaysToItsOwnTime) {
  OpenMinute();
  // The playback position has run on past the frame on screen: the frame decides.
  Graph().position = 159'000'000;
  Graph().framePosition = 150'000'000;  // 15 s
  FollowShownFrame(state, ui);
  // Slot 15 comes from the frame position at 15 s, not from the 15.9 s playback position.
  EXPECT_EQ(state.trackStore.CurrentSlot, 15);
  EXPECT_EQ(ui.redraws, std::vector<bool>{true});
  EXPECT_EQ(ui.trackbar, 0) << "the trackbar is the tick's";
  Graph().framePosition = 304'000'000;  // 30.4 s: the frame at 30 s is 400 ms away
  FollowShownFrame(state, ui);
  EXPECT_EQ(state.trackStore.CurrentSlot, 30);
  EXPECT_EQ(ui.redraws, (std::vector<bool>{true, true}));
  // Back to the start, as the loop or a seek back brings it: searched afresh.
  Graph().framePosition = 10'000'000;
  FollowShownFrame(state, ui);
  EXPECT_EQ(state.trackStore.CurrentSlot, 1);
  // A frame without a time stamp is placed at the playback position.
  Graph().framePosition.reset();
  Graph().position = 420'000'000;
  FollowShownFrame(state, ui);
  EXPECT_EQ(state.trackStore.CurrentSlot, 42);
  EXPECT_EQ(ui.redraws.size(), 4u);
}

TEST_F(PlaybackControlTest, FollowingShownFramesFindsWhatTheFullSearchFinds) {
  // Uneven clocks with gaps, frames shown forward, backward and far ahead.
  OpenQuietly(Camera({0, 40, 80, 200, 210, 400, 1000, 1040, 5000, 5040, 9000}));
  // The list includes backward jumps, a repeat, times between uneven frames, and times far past
  // the last frame at 9 s.
  const ReferenceTime shown[] = {0,          300'000,    1'000'000,  1'500'000,   2'040'000,
                                 4'000'000,  100'000,    7'000'000,  7'000'000,   50'000'000,
                                 10'300'000, 90'000'000, 95'000'000, 200'000'000, 0};
  for (const ReferenceTime position : shown) {
    Graph().framePosition = position;
    FollowShownFrame(state, ui);
    const std::int32_t followed = state.trackStore.CurrentSlot;
    // The full search sets the slot it finds. The followed slot is then put back, so the next
    // follow starts from where following left it.
    FindFrameForTime(state.trackStore, PositionToVideoTime(position, state.clockOffset));
    EXPECT_EQ(followed, state.trackStore.CurrentSlot) << position;
    state.trackStore.CurrentSlot = followed;
  }
}

TEST_F(PlaybackControlTest, TrajectoriesAreDrawnOnlyWithinSyncTolerance) {
  struct SyncCase {
    const char* name;
    std::vector<ClockMs> frames;  // relative to the video's start
    ReferenceTime position;
    bool inSync;
  };
  // The tolerance is under one second either way: 999 ms is in sync and 1000 ms is not, both after
  // a frame and before the first one.
  const SyncCase cases[] = {
      {"999 ms after the frame", {0, 10'000}, 9'990'000, true},
      {"1000 ms after the frame", {0, 10'000}, 10'000'000, false},
      {"999 ms before the first frame", {999}, 0, true},
      {"1000 ms before the first frame", {1000}, 0, false},
  };
  for (const SyncCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    OpenQuietly(Camera(c.frames));
    Graph().framePosition = c.position;
    FollowShownFrame(state, ui);
    EXPECT_EQ(ui.redraws, std::vector<bool>{c.inSync});
  }
}

TEST_F(PlaybackControlTest, WithoutACurrentFrameTheClockCountsFromZero) {
  // Without point or trajectory files no frame is current. The three start offsets then show that
  // sync depends only on the video time lying within 1000 ms of zero, on either side.
  OpenQuietly(Camera({0}, /*points=*/false, /*trajectories=*/false));
  ASSERT_EQ(state.trackStore.CurrentSlot, -1);
  for (const auto& [startMs, inSync] :
       {std::pair{999, true}, std::pair{1000, false}, std::pair{-999, true}}) {
    ui.redraws.clear();
    state.clockOffset.startMs = startMs;
    FollowShownFrame(state, ui);
    EXPECT_EQ(ui.redraws, std::vector<bool>{inSync}) << startMs;
  }
}

TEST_F(PlaybackControlTest, NothingTicksWhileTheGraphIsNotRunning) {
  OpenMinute();
  StopPlayback(state);
  log.clear();
  Graph().position = 150'000'000;
  PlaybackTick(state, ui);
  // A stopped graph skips the tick entirely: nothing is logged and the slot is unchanged.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state.trackStore.CurrentSlot, 0);
  StartPlayback(state);
  EXPECT_EQ(log, CallLog{"g1.Run"});
  EXPECT_EQ(ui.trackbar, 0) << "play touches neither trackbar nor frame";
  EXPECT_EQ(state.trackStore.CurrentSlot, 0);
}

TEST_F(PlaybackControlTest, AStopPositionOfZeroNeverMovesTheTrackbarNorSeeks) {
  OpenMinute();
  // With stop position zero there is nothing to scale a percent by, so neither the tick nor the
  // seek logs anything or moves the trackbar.
  Graph().stopPosition = 0;
  Graph().position = 150'000'000;
  ui.trackbar = 40;
  PlaybackTick(state, ui);
  SeekFromTrackbar(state, ui);
  EXPECT_EQ(ui.trackbar, 40);
  EXPECT_TRUE(log.empty());
}

TEST_F(PlaybackControlTest, ATrackbarSeekGoesToItsPercentAndTheFrameFollowsWhenShown) {
  OpenMinute();
  ui.trackbar = 37;
  SeekFromTrackbar(state, ui);
  // 37 percent of the 600'000'000 stop is 222'000'000, that is 22.2 s.
  EXPECT_EQ(log, CallLog{"g1.SetPositions 222000000"});
  EXPECT_EQ(state.trackStore.CurrentSlot, 0) << "the picture still shows the frame before";
  EXPECT_TRUE(ui.redraws.empty());
  // VideoTime 22200 + startMs: the frame at 22 s is the nearest.
  Graph().framePosition = 222'000'000;
  FollowShownFrame(state, ui);
  EXPECT_EQ(state.trackStore.CurrentSlot, 22);
  EXPECT_EQ(ui.redraws, std::vector<bool>{true});
}

TEST_F(PlaybackControlTest, SeeksAndRewindsWhileStoppedRedrawForTheFrameTheyShow) {
  OpenMinute();
  StopPlayback(state);
  ui.trackbar = 50;
  SeekFromTrackbar(state, ui);
  Graph().framePosition = 300'000'000;
  FollowShownFrame(state, ui);
  EXPECT_EQ(state.trackStore.CurrentSlot, 30);
  RewindToStart(state);
  // The rewind moves the position to 0 but leaves the graph paused; each frame then shown still
  // redraws.
  EXPECT_EQ(Graph().position, 0);
  Graph().framePosition = 0;
  FollowShownFrame(state, ui);
  EXPECT_EQ(state.trackStore.CurrentSlot, 0);
  EXPECT_EQ(Graph().state, GraphState::Paused);
  EXPECT_EQ(ui.redraws, (std::vector<bool>{true, true}));
  EXPECT_EQ(ui.trackbar, 50) << "the trackbar waits for the next tick";
}

TEST_F(PlaybackControlTest, OneNotificationDrainsEveryEventAndEachEndRewinds) {
  OpenMinute();
  Graph().position = 590'000'000;
  // Makes the frame at 59 s current before the events arrive.
  FindFrameForTime(state.trackStore, kVideoStartMs + 59'000);
  ui.trackbar = 98;
  // Two end events and one of another code, all read in one drain; only the two ends log a rewind
  // to 0.
  Graph().events = {{kEventComplete, {}}, {2, {}}, {kEventComplete, {}}};
  DrainGraphEvents(state, ui);
  EXPECT_EQ(Graph().eventsRead, 3);
  EXPECT_EQ(log, (CallLog{"g1.SetPositions 0", "g1.SetPositions 0"}));
  EXPECT_EQ(state.trackStore.CurrentSlot, 59) << "until the first frame is shown again";
  EXPECT_EQ(Graph().state, GraphState::Running) << "the video loops";
  EXPECT_EQ(ui.trackbar, 98);
  EXPECT_TRUE(ui.redraws.empty());
}

TEST_F(PlaybackControlTest, APlaybackErrorIsToldOnceAndStopsTheVideo) {
  OpenMinute();
  // Only the first error's text is shown, after kRunFailedText and a newline. Later errors, even
  // in a later drain, are still read but add no message.
  Graph().events = {{kEventErrorAbort, "decoder broke"}, {kEventErrorAbort, "again"}};
  DrainGraphEvents(state, ui);
  Graph().events = {{kEventErrorAbort, "and again"}};
  DrainGraphEvents(state, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, std::string(kRunFailedText) + "\ndecoder broke");
  EXPECT_EQ(ui.messages[0].caption, kGraphErrorCaption);
  EXPECT_EQ(Graph().state, GraphState::Paused);
  EXPECT_EQ(Graph().eventsRead, 3);
}

TEST_F(PlaybackControlTest, AResyncSearchesAndRedrawsAtOnceAlsoWhileStopped) {
  OpenMinute();
  StopPlayback(state);
  Graph().position = 450'000'000;
  // startMs is 10 s earlier, so position 45 s gives a video time 35 s past the log start, which is
  // slot 35. The trackbar still reads 45 of 60 s, which is 75.
  state.clockOffset.startMs = kVideoStartMs - 10'000;
  ResyncAfterOffsetChange(state, ui);
  EXPECT_EQ(ui.trackbar, 75);
  EXPECT_EQ(state.trackStore.CurrentSlot, 35);
  EXPECT_EQ(ui.redraws, std::vector<bool>{true});
  // The frame on screen, where it has a time stamp, is what the overlay describes.
  Graph().framePosition = 440'000'000;
  ResyncAfterOffsetChange(state, ui);
  EXPECT_EQ(ui.trackbar, 75);
  EXPECT_EQ(state.trackStore.CurrentSlot, 34);
}

TEST_F(PlaybackControlTest, FrameTimeIsTheSignedVideoTimeInAModelessBoxWithoutOwner) {
  OpenMinute();
  // 123'456'789 gives 12'345 ms; adding -36'000'000 gives -35'987'655, shown signed. The trackbar
  // moves too: 12.3 s of 60 s truncates to 20.
  Graph().position = 123'456'789;
  state.clockOffset.startMs = -36'000'000;
  ShowFrameTime(state, ui);
  EXPECT_EQ(ui.messages, (std::vector<UserMessage>{
                             {"-35987655", "Frame time in millisec", MessageOwner::None, true}}));
  EXPECT_EQ(ui.trackbar, 20);
  EXPECT_TRUE(ui.redraws.empty());
}

TEST_F(PlaybackControlTest, WithoutAnOpenVideoNothingActs) {
  // The graph made at start-up, which no Open has taken into use.
  ui.trackbar = 50;
  StartPlayback(state);
  StopPlayback(state);
  RewindToStart(state);
  SeekFromTrackbar(state, ui);
  PlaybackTick(state, ui);
  DrainGraphEvents(state, ui);
  ResyncAfterOffsetChange(state, ui);
  FollowShownFrame(state, ui);
  ShowFrameTime(state, ui);
  // The first graph is never touched, and the user is told nothing.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.trackbar, 50);
}

TEST_F(PlaybackControlTest, UnreadablePositionsSkipTheTickResyncAndFrameTime) {
  OpenMinute();
  // With GetPositions failing, none of these calls logs anything: no seek, no redraw and no
  // message.
  Graph().positionsSucceed = false;
  PlaybackTick(state, ui);
  ResyncAfterOffsetChange(state, ui);
  FollowShownFrame(state, ui);
  ShowFrameTime(state, ui);
  ui.trackbar = 10;
  SeekFromTrackbar(state, ui);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace ostrel::testing
