#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "tests/video/media_graph_test_peer.h"
#include "tests/video/video_fixture.h"

namespace ostrel::testing {
namespace {

// Wide enough that the box's position names each of the 25 frames of a second.
constexpr TestVideoSpec kSecondOfVideo{
    .width = 480, .height = 64, .frameCount = 25, .frameRate = 25};
constexpr ReferenceTime kFrameTime = kReferenceUnitsPerSecond / 25;

// The middle of frame `frame`'s time on screen: containers round frame stamps (MPEG to a
// 90 kHz clock), so only a time inside a frame names it for certain.
constexpr ReferenceTime FrameMiddle(std::int32_t frame) {
  return frame * kFrameTime + kFrameTime / 2;
}

ReferenceTime Position(const MediaGraph& graph) {
  ReferenceTime current = -1;
  ReferenceTime stop = -1;
  EXPECT_TRUE(graph.GetPositions(current, stop));
  return current;
}

ReferenceTime StopPosition(const MediaGraph& graph) {
  ReferenceTime current = -1;
  ReferenceTime stop = -1;
  EXPECT_TRUE(graph.GetPositions(current, stop));
  return stop;
}

// The frame number the graph's current display frame shows.
std::int32_t DisplayedFrame(const MediaGraph& graph) {
  const QImage& image = graph.CurrentFrame();
  const auto pixel = [&image](std::int32_t x, std::int32_t y) {
    const QRgb rgb = image.pixel(x, y);
    return std::tuple{static_cast<std::uint8_t>(qBlue(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                      static_cast<std::uint8_t>(qRed(rgb))};
  };
  return FrameShown(pixel, image.width(), image.height());
}

TEST_F(VideoTest, RunPlaysAndStopKeepsPositionAndPicture) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  auto counts = CountSignals(*graph);
  ASSERT_TRUE(graph->RenderFile(Video("clip", kSecondOfVideo))) << graph->RenderError();

  ASSERT_TRUE(graph->Run());
  EXPECT_EQ(graph->GetState(), GraphState::Running);
  ASSERT_TRUE(PumpUntil([&] { return Position(*graph) >= 8 * kFrameTime; }));

  ASSERT_TRUE(graph->Stop());
  EXPECT_NE(graph->GetState(), GraphState::Running);
  PumpFor(std::chrono::milliseconds(40));  // whatever was already on its way arrives
  const ReferenceTime stoppedAt = Position(*graph);
  const int framesAtStop = counts->frames;
  const std::int32_t pictureAtStop = DisplayedFrame(*graph);
  EXPECT_GE(pictureAtStop, 8);

  PumpFor(std::chrono::milliseconds(250));
  EXPECT_EQ(Position(*graph), stoppedAt);
  EXPECT_EQ(counts->frames, framesAtStop);
  EXPECT_EQ(DisplayedFrame(*graph), pictureAtStop);
  EXPECT_EQ(graph->GetState(), GraphState::Paused);
  EXPECT_LT(stoppedAt, StopPosition(*graph));
}

TEST_F(VideoTest, SeekMovesThePositionToTheExactFrameAndKeepsTheStopPosition) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  auto counts = CountSignals(*graph);
  ASSERT_TRUE(graph->RenderFile(Video("clip", kSecondOfVideo))) << graph->RenderError();
  const ReferenceTime stop = StopPosition(*graph);
  ASSERT_GT(stop, 0);
  ASSERT_TRUE(PumpUntil([&] { return counts->frames == 1; }));  // the first frame, before seeking

  for (const std::int32_t frame : {15, 3, 21}) {
    const int framesBefore = counts->frames;
    ASSERT_TRUE(graph->SetPositions(FrameMiddle(frame)));
    ASSERT_TRUE(PumpUntil([&] { return counts->frames > framesBefore; })) << "frame " << frame;
    EXPECT_EQ(DisplayedFrame(*graph), frame);
    EXPECT_NEAR(static_cast<double>(Position(*graph)), static_cast<double>(FrameMiddle(frame)),
                static_cast<double>(kFrameTime) / 2);
    EXPECT_EQ(StopPosition(*graph), stop);
    EXPECT_EQ(graph->GetState(), GraphState::Paused) << "a seek does not start playback";
  }
}

TEST_F(VideoTest, TheShownFramesPositionIsWhereItBeginsWhereverASeekLandsInIt) {
  // The containers whose seeks land on the frame the time falls in.
  for (const VideoContainer container : {VideoContainer::Avi, VideoContainer::Mov}) {
    SCOPED_TRACE(ContainerName(container));
    auto graph = Graph();
    ASSERT_TRUE(graph);
    auto counts = CountSignals(*graph);
    TestVideoSpec spec = kSecondOfVideo;
    spec.container = container;
    ASSERT_TRUE(graph->RenderFile(Video("clip", spec))) << graph->RenderError();
    ASSERT_TRUE(PumpUntil([&] { return counts->frames == 1; }));
    ASSERT_TRUE(graph->CurrentFramePosition().has_value());
    EXPECT_NEAR(static_cast<double>(*graph->CurrentFramePosition()), 0.0,
                static_cast<double>(kFrameTime) / 4);

    // Into the middle of a frame and near its end: the frame shown is the one the time falls
    // in, and its position is where that frame begins, not where the seek went.
    for (const auto& [frame, into] : {std::pair{15, 2}, std::pair{3, 4}, std::pair{21, 2}}) {
      const int framesBefore = counts->frames;
      const ReferenceTime target = frame * kFrameTime + kFrameTime - kFrameTime / into;
      ASSERT_TRUE(graph->SetPositions(target));
      ASSERT_TRUE(PumpUntil([&] { return counts->frames > framesBefore; })) << "frame " << frame;
      EXPECT_EQ(DisplayedFrame(*graph), frame);
      ASSERT_TRUE(graph->CurrentFramePosition().has_value());
      EXPECT_NEAR(static_cast<double>(*graph->CurrentFramePosition()),
                  static_cast<double>(frame * kFrameTime), static_cast<double>(kFrameTime) / 4)
          << "frame " << frame;
    }

    // While playing, each frame delivered carries its own position.
    int judged = 0;
    QObject::connect(graph.get(), &MediaGraph::frameReady, [&] {
      ++judged;
      const std::int32_t frame = DisplayedFrame(*graph);
      const std::optional<ReferenceTime> position = graph->CurrentFramePosition();
      ASSERT_TRUE(position.has_value());
      EXPECT_NEAR(static_cast<double>(*position), static_cast<double>(frame * kFrameTime),
                  static_cast<double>(kFrameTime) / 4)
          << "frame " << frame;
    });
    ASSERT_TRUE(graph->SetPositions(0));
    ASSERT_TRUE(graph->Run());
    PumpFor(std::chrono::milliseconds(400));
    EXPECT_GE(judged, 3);
  }
}

TEST_F(VideoTest, SeeksOutsideTheVideoAreClampedToIt) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  auto counts = CountSignals(*graph);
  ASSERT_TRUE(graph->RenderFile(Video("clip", kSecondOfVideo))) << graph->RenderError();
  const ReferenceTime stop = StopPosition(*graph);
  ASSERT_TRUE(PumpUntil([&] { return counts->frames == 1; }));

  ASSERT_TRUE(graph->SetPositions(FrameMiddle(10)));
  ASSERT_TRUE(PumpUntil([&] { return DisplayedFrame(*graph) == 10; }));
  ASSERT_TRUE(graph->SetPositions(-5 * kReferenceUnitsPerSecond));
  ASSERT_TRUE(PumpUntil([&] { return DisplayedFrame(*graph) == 0; }));
  EXPECT_EQ(Position(*graph), 0);

  ASSERT_TRUE(graph->SetPositions(stop * 3));
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_LE(Position(*graph), stop);
  EXPECT_EQ(StopPosition(*graph), stop);
}

TEST_F(VideoTest, EndOfStreamArrivesOnceAsCompleteAndRewindingPlaysAgain) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  auto counts = CountSignals(*graph);
  const TestVideoSpec spec{.frameCount = 5, .frameRate = 25, .withSound = true};
  ASSERT_TRUE(graph->RenderFile(Video("short", spec))) << graph->RenderError();
  EXPECT_FALSE(graph->GetEvent().has_value());

  for (int round = 0; round < 2; ++round) {
    const int noticesBefore = counts->notices;
    ASSERT_TRUE(graph->Run());
    ASSERT_TRUE(PumpUntil([&] { return counts->notices > noticesBefore; })) << "round " << round;
    const std::optional<GraphEvent> event = graph->GetEvent();
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->code, kEventComplete);
    EXPECT_EQ(event->code, 1);
    EXPECT_FALSE(graph->GetEvent().has_value()) << "one end, one event";
    EXPECT_EQ(graph->GetState(), GraphState::Running) << "the end does not stop the graph";
    ASSERT_TRUE(graph->SetPositions(0));  // the viewer loops its videos this way
  }
}

// At every speed the video loops as soon as its last frame has been shown, also where the
// sound would run on (raw PCM in AVI, which the tempo filter is given at a faster speed): the
// playback clock never passes the end, and the length stays what it was.
TEST_F(VideoTest, AtEverySpeedTheEndComesWithTheLastFrameAndThePositionStaysWithin) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  // As wide as a second of video needs for the box to name each frame.
  const TestVideoSpec spec{
      .width = 480, .height = 64, .frameCount = 25, .frameRate = 25, .withSound = true};
  ASSERT_TRUE(graph->RenderFile(Video("pcm", spec))) << graph->RenderError();
  const ReferenceTime length = StopPosition(*graph);
  ASSERT_GT(length, 0);
  // Seen as the viewer sees it: the end when its notice is delivered, after the frames
  // delivered before it.
  const auto counts = CountSignals(*graph);
  for (const double rate : {1.0, 2.0, 4.0}) {
    SCOPED_TRACE(rate);
    ASSERT_TRUE(graph->Stop());
    ASSERT_TRUE(graph->SetPositions(0));
    ASSERT_TRUE(graph->SetRate(rate));
    while (graph->GetEvent()) {
    }
    ASSERT_TRUE(graph->Run());
    const int noticesBefore = counts->notices;
    ReferenceTime furthest = 0;
    bool ended = false;
    ASSERT_TRUE(PumpUntil([&] {
      ReferenceTime current = 0;
      ReferenceTime stop = 0;
      EXPECT_TRUE(graph->GetPositions(current, stop));
      EXPECT_EQ(stop, length) << "the length was replaced";
      furthest = std::max(furthest, current);
      if (counts->notices == noticesBefore) return false;
      while (const std::optional<GraphEvent> event = graph->GetEvent())
        ended = ended || event->code == kEventComplete;
      return ended;
    }));
    EXPECT_LE(furthest, length) << "the clock ran past the end";
    EXPECT_EQ(DisplayedFrame(*graph), spec.frameCount - 1) << "the end came with the last frame";
  }
  EXPECT_EQ(StopPosition(*graph), length);
}

// Counts the CRITICAL messages that reach GLib's log from any domain while it lives,
// GStreamer's failed assertions among them, keeping the first; others pass on as before.
class CriticalLogCounter {
 public:
  CriticalLogCounter() : previous_(g_log_set_default_handler(&CriticalLogCounter::Log, this)) {}
  ~CriticalLogCounter() { g_log_set_default_handler(previous_, nullptr); }
  CriticalLogCounter(const CriticalLogCounter&) = delete;
  CriticalLogCounter& operator=(const CriticalLogCounter&) = delete;

  int count() const {
    const std::lock_guard lock(mutex_);
    return count_;
  }
  std::string first() const {
    const std::lock_guard lock(mutex_);
    return first_;
  }

 private:
  // Called on whichever thread logs: GStreamer's streaming threads too.
  static void Log(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer self) {
    auto* counter = static_cast<CriticalLogCounter*>(self);
    if ((level & G_LOG_LEVEL_CRITICAL) != 0) {
      const std::lock_guard lock(counter->mutex_);
      if (counter->count_++ == 0)
        counter->first_ = std::string(domain ? domain : "") + ": " + message;
    }
    counter->previous_(domain, level, message, nullptr);
  }

  const GLogFunc previous_;
  mutable std::mutex mutex_;
  int count_ = 0;
  std::string first_;
};

TEST_F(VideoTest, LoopingAVeryShortVideoRaisesNoCriticalWarning) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  const CriticalLogCounter criticals;
  const TestVideoSpec spec{.frameCount = 4, .frameRate = 25};
  ASSERT_TRUE(graph->RenderFile(Video("blink", spec))) << graph->RenderError();
  ASSERT_TRUE(graph->Run());
  int loops = 0;
  // Looped as the viewer loops its videos: back to the start at every end.
  const bool looped = PumpUntil(
      [&] {
        while (const std::optional<GraphEvent> event = graph->GetEvent()) {
          if (event->code != kEventComplete) continue;
          ++loops;
          graph->SetPositions(0);
        }
        return loops >= 8;
      },
      std::chrono::seconds(15));
  EXPECT_TRUE(looped) << loops << " loops";
  EXPECT_EQ(criticals.count(), 0) << criticals.first();
}

// Plays a video whose duration is not known when it is opened until its position passes
// `played` or its end arrives; the position and stop position then.
std::pair<ReferenceTime, ReferenceTime> PlayUntil(MediaGraph& graph, ReferenceTime played) {
  ReferenceTime current = 0;
  ReferenceTime stop = 0;
  EXPECT_TRUE(graph.Run());
  EXPECT_TRUE(PumpUntil([&] {
    EXPECT_TRUE(graph.GetPositions(current, stop));
    return current >= played || graph.GetEvent().has_value();
  }));
  return {current, stop};
}

TEST_F(VideoTest, WithoutADurationTheStopIsWherePlaybackHasGot) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  const std::string path = folder_.File("bare.m4v");
  WriteVideoWithoutDuration(path, kSecondOfVideo);
  ASSERT_TRUE(graph->RenderFile(path)) << graph->RenderError();
  const auto [halfway, stopHalfway] = PlayUntil(*graph, kReferenceUnitsPerSecond / 2);
  EXPECT_GE(halfway, kReferenceUnitsPerSecond / 2);
  EXPECT_EQ(stopHalfway, halfway);
  // Played to its end once, the whole length is known: a seek reaches into it and the next
  // round's positions lie below the stop, so the trackbar moves along.
  const auto [atEnd, stopAtEnd] = PlayUntil(*graph, 2 * kReferenceUnitsPerSecond);
  EXPECT_NEAR(static_cast<double>(stopAtEnd), static_cast<double>(kReferenceUnitsPerSecond),
              static_cast<double>(2 * kFrameTime));
  ASSERT_TRUE(graph->Stop());
  ASSERT_TRUE(graph->SetPositions(stopAtEnd / 2));
  PumpFor(std::chrono::milliseconds(200));
  ReferenceTime current = 0;
  ReferenceTime stop = 0;
  ASSERT_TRUE(graph->GetPositions(current, stop));
  EXPECT_NEAR(static_cast<double>(current), static_cast<double>(stopAtEnd / 2),
              static_cast<double>(kFrameTime));
  EXPECT_EQ(stop, stopAtEnd);
}

TEST_F(VideoTest, ADurationLearnedWhilePlayingBecomesTheStop) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  const std::string path = folder_.File("bare.h264");
  WriteVideoWithoutDuration(path, TestVideoSpec{.width = 480, .height = 64, .frameCount = 100});
  ASSERT_TRUE(graph->RenderFile(path)) << graph->RenderError();
  // The parser estimates the four seconds from the frames it has read, after a second or two.
  const ReferenceTime played = 5 * kReferenceUnitsPerSecond / 2;
  const auto [current, stop] = PlayUntil(*graph, played);
  ASSERT_GE(current, played);
  EXPECT_GT(stop, current + kReferenceUnitsPerSecond / 4) << "the stop is only the position";
  EXPECT_LE(stop, 9 * kReferenceUnitsPerSecond / 2);
}

TEST_F(VideoTest, AnErrorDuringPlaybackArrivesOnceAsAnEventWithItsText) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  auto counts = CountSignals(*graph);
  ASSERT_TRUE(graph->RenderFile(Video("clip", TestVideoSpec{.frameCount = 50, .withSound = true})));
  ASSERT_TRUE(graph->Run());
  PumpFor(std::chrono::milliseconds(50));

  // As when the display or the disk fails: the sink and then a second element complain.
  MediaGraphTestPeer::PostElementError(*graph, "the picture cannot be shown");
  MediaGraphTestPeer::PostElementError(*graph, "the same failure, seen again");
  ASSERT_TRUE(PumpUntil([&] { return counts->notices > 0; }));

  std::vector<GraphEvent> events;
  while (auto event = graph->GetEvent()) events.push_back(*event);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (GraphEvent{kEventErrorAbort, "the picture cannot be shown"}));
  EXPECT_TRUE(graph->Stop());  // what the viewer does once it has told the user
  EXPECT_NE(graph->GetState(), GraphState::Running);

  ASSERT_TRUE(graph->RenderFile(Video("next", TestVideoSpec{})));  // a new file may fail anew
  MediaGraphTestPeer::PostElementError(*graph, "again");
  ASSERT_TRUE(PumpUntil([&] { return graph->GetEvent().has_value(); }));
}

TEST_F(VideoTest, DestroyingAPlayingGraphKeepsItsLastFrameUsable) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  ASSERT_TRUE(graph->RenderFile(Video("clip", TestVideoSpec{.frameCount = 50, .withSound = true})));
  ASSERT_TRUE(graph->Run());
  PumpFor(std::chrono::milliseconds(100));
  const QImage lastFrame = graph->CurrentFrame();  // outlives the graph
  graph.reset();
  EXPECT_FALSE(lastFrame.isNull());
  EXPECT_EQ(lastFrame.width(), 160);
  PumpFor(std::chrono::milliseconds(20));  // notices queued to the graph are dropped with it
}

// Takes an element factory out of GStreamer's registry for the guard's life, as on a
// machine that lacks its plugin.
class HiddenFactory {
 public:
  explicit HiddenFactory(const char* name)
      : feature_(gst_registry_lookup_feature(gst_registry_get(), name)) {
    if (feature_) gst_registry_remove_feature(gst_registry_get(), feature_);
  }
  ~HiddenFactory() {
    if (!feature_) return;
    gst_registry_add_feature(gst_registry_get(), feature_);
    gst_object_unref(feature_);
  }
  HiddenFactory(const HiddenFactory&) = delete;
  HiddenFactory& operator=(const HiddenFactory&) = delete;
  bool Hidden() const { return feature_ != nullptr; }

 private:
  GstPluginFeature* feature_;
};

// How fast the position moves against the wall clock once playing, at each rate, with the
// sound in the pipeline. The position follows the pipeline's clock, so a slow machine that
// decodes late still shows the rate.
void ExpectRatesPlayAtTheirSpeed(MediaGraph& graph, bool mutedAwayFromOne) {
  for (const double rate : {2.0, 0.5, 1.0}) {
    SCOPED_TRACE(rate);
    ASSERT_TRUE(graph.Stop());
    ASSERT_TRUE(graph.SetPositions(0));
    ASSERT_TRUE(graph.SetRate(rate));
    EXPECT_EQ(graph.SoundMuted(), mutedAwayFromOne && rate != 1.0);
    PumpUntil([&] { return DisplayedFrame(graph) == 0; });
    ASSERT_TRUE(graph.Run());
    ASSERT_TRUE(PumpUntil([&] { return Position(graph) > 0; }));
    const auto start = std::chrono::steady_clock::now();
    const ReferenceTime from = Position(graph);
    PumpFor(std::chrono::milliseconds(200));
    const ReferenceTime to = Position(graph);
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double speed = static_cast<double>(to - from) / 10'000.0 / wallMs;
    EXPECT_GT(speed, rate * 0.6);
    EXPECT_LT(speed, rate * 1.6);
  }
}

constexpr TestVideoSpec kSecondWithSound{
    .width = 480, .height = 64, .frameCount = 25, .frameRate = 25, .withSound = true};

// The packages the project installs bring GStreamer's tempo filter, so the sound keeps its
// pitch at every speed and is never muted.
TEST_F(VideoTest, ARatePlaysFasterOrSlowerWithTheSoundKeptInPitch) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  EXPECT_TRUE(graph->KeepsPitch());
  ASSERT_TRUE(graph->RenderFile(Video("clip", kSecondWithSound))) << graph->RenderError();
  ExpectRatesPlayAtTheirSpeed(*graph, false);
}

TEST_F(VideoTest, WithoutATempoFilterTheSoundIsMutedAwayFromTheNormalSpeed) {
  const HiddenFactory hidden("scaletempo");
  ASSERT_TRUE(hidden.Hidden());
  auto graph = Graph();
  ASSERT_TRUE(graph);
  EXPECT_FALSE(graph->KeepsPitch());
  ASSERT_TRUE(graph->RenderFile(Video("clip", kSecondWithSound))) << graph->RenderError();
  ExpectRatesPlayAtTheirSpeed(*graph, true);
}

}  // namespace
}  // namespace ostrel::testing
