// The viewer's own handlers on the real main window, playing a generated video through
// GStreamer: opened by the open command, played, looped at its end, stopped and played.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/control_bar.h"
#include "app/main_window.h"
#include "app/video_view.h"
#include "tests/clock/read_file_bytes.h"
#include "tests/support/point_file_writer.h"
#include "tests/support/recording_messages.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_videos.h"
#include "tests/support/time_log_writer.h"
#include "video/media_graph.h"
#include "video/media_services.h"

namespace ostrel {
namespace {

using testing::RecordingMessages;

constexpr ClockMs kStartMs = 36'000'000;
constexpr std::int32_t kFrames = 25;  // one second at 25 frames a second
constexpr std::int32_t kFrameMs = 40;

class ViewerPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitializeMediaServices());
    video_ = folder_.File("clip01.avi");
    testing::WriteTestVideo(video_, testing::TestVideoSpec{160, 120, kFrames, 25});
    testing::WriteTimeLog(folder_.File("clip.log"),
                          {testing::VideoLine{"clip01", testing::LogTime{10, 0, 0, 0}}});
    std::vector<testing::PointRecord> records;
    for (std::int32_t frame = 0; frame < kFrames; ++frame) {
      records.emplace_back(frame, kStartMs + frame * kFrameMs, std::vector<TrackPoint>{{0.5, 0.5}});
    }
    testing::WritePointFile(folder_.File("clip01.lpa"), records);
    chosen_ = video_;
    window_ =
        std::make_unique<MainWindow>(CreateMediaGraph(), messages_, MainWindow::HandlerFactory{},
                                     [this](const std::string& folder) {
                                       offered_.push_back(folder);
                                       return chosen_;
                                     });
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  PlaybackState& State() { return window_->state(); }
  std::int32_t Slot() { return State().trackStore.CurrentSlot; }

  testing::TempFolder folder_;
  std::string video_;
  std::vector<std::string> offered_;
  std::optional<std::string> chosen_;  // what the open dialog answers; nothing is a cancel
  RecordingMessages messages_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(ViewerPlaybackTest, OpensPlaysLoopsStopsAndPlaysAgain) {
  window_->OnCommand(12);
  ASSERT_EQ(offered_.size(), 1u);
  // Only the missing trajectory file is reported.
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(State().WorkingFolder, folder_.path().string());
  EXPECT_EQ(State().clockOffset.startMs, kStartMs);
  EXPECT_TRUE(window_->controlBar().isEnabled());
  EXPECT_TRUE(window_->playbackTimer().isActive());
  EXPECT_EQ(State().videoSize, (VideoSize{160, 120}));
  // Letterboxed into the client area above the bar, at the video's aspect ratio (the side
  // that does not decide is cut to whole pixels).
  const VideoRect picture = State().videoRect;
  EXPECT_NEAR(picture.width * 120.0 / 160.0, picture.height, 1.0);
  EXPECT_TRUE(picture.width == window_->clientArea().width() ||
              picture.height == window_->clientArea().height() - window_->controlBar().height());
  EXPECT_EQ(window_->videoView().geometry(),
            QRect(picture.left, picture.top, picture.width, picture.height));
  EXPECT_TRUE(QTest::qWaitFor([this] { return window_->videoView().isVisible(); }, 5000));

  // Ticks move the frame along with the picture, and the end of the stream starts it again.
  std::int32_t highest = 0;
  const bool looped = QTest::qWaitFor(
      [&] {
        highest = std::max(highest, Slot());
        // Past the last record the slot is -1 until the end of the stream rewinds it, so
        // only a slot found again near the start counts as having looped.
        return highest >= kFrames / 2 && Slot() >= 0 && Slot() < highest / 2;
      },
      8000);
  EXPECT_GE(highest, kFrames / 2) << "ticks did not advance the frame";
  EXPECT_TRUE(looped) << "the video did not start again after its end";
  EXPECT_EQ(messages_.shown.size(), 1u) << "looping reports nothing";

  window_->OnCommand(1001);
  ASSERT_TRUE(
      QTest::qWaitFor([this] { return State().graph->GetState() != GraphState::Running; }, 3000));
  // The frame a stop leaves on screen, and the tracking frame with it, come a moment later.
  QTest::qWait(300);
  const std::int32_t stoppedAt = Slot();
  QTest::qWait(400);
  EXPECT_EQ(Slot(), stoppedAt) << "a stopped video's ticks move nothing";

  window_->OnCommand(1002);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Slot() != stoppedAt; }, 3000)) << "play did not resume";

  window_->OnCommand(1011);
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[1].caption, "Frame time in millisec");
  EXPECT_EQ(messages_.shown[1].owner, MessageOwner::None);
  EXPECT_TRUE(messages_.shown[1].modeless) << "the box must not hold the window up";
  const long shown = std::stol(messages_.shown[1].text);
  EXPECT_GE(shown, kStartMs);
  EXPECT_LE(shown, kStartMs + 2000);

  window_->close();
  EXPECT_EQ(State().graph, nullptr) << "an open video's graph goes with the window";
  EXPECT_FALSE(window_->playbackTimer().isActive());
}

TEST_F(ViewerPlaybackTest, ASecondOpenReplacesTheFirstGraph) {
  window_->OnCommand(12);
  const PlaybackGraph* first = State().graph.get();
  QPointer<const PlaybackGraph> watch(first);
  window_->OnCommand(12);
  EXPECT_TRUE(watch.isNull()) << "the first video's graph was let go";
  EXPECT_NE(State().graph.get(), nullptr);
  EXPECT_EQ(State().graph->GetState(), GraphState::Running);
  EXPECT_TRUE(window_->controlBar().isEnabled());
}

QAbstractButton& BarButton(MainWindow& window, int id) {
  return *qobject_cast<QAbstractButton*>(window.controlBar().control(id));
}

// What a user sees of the bar: whether it and its grabbing controls can be used.
struct BarLook {
  bool enabled;
  bool grabberChecked;
  bool captureEnabled;
  bool timeAdjustChecked;
  bool offsetButtonsEnabled;

  bool operator==(const BarLook&) const = default;
};

BarLook LookOf(MainWindow& window) {
  return {window.controlBar().isEnabled(), BarButton(window, kControlGrabber).isChecked(),
          BarButton(window, kControlCapture).isEnabled(),
          BarButton(window, kControlTimeAdjust).isChecked(),
          BarButton(window, kControlOffsetEarlier).isEnabled()};
}

TEST_F(ViewerPlaybackTest, AnOpenThatEndsBeforeTheNewVideoLeavesTheBarAsItWas) {
  window_->OnCommand(kCommandOpenVideo);
  ASSERT_TRUE(State().held.graphSeeking);
  BarButton(*window_, kControlGrabber).click();
  BarButton(*window_, kControlTimeAdjust).click();
  const BarLook before = LookOf(*window_);
  ASSERT_EQ(before, (BarLook{true, true, true, true, true}));
  const PlaybackGraph* playing = State().graph.get();

  const std::string withoutLog = folder_.File("other01.avi");
  testing::WriteTestVideo(withoutLog, testing::TestVideoSpec{160, 120, 5, 25});
  for (const std::optional<std::string>& chosen :
       {std::optional<std::string>{}, std::optional<std::string>{withoutLog}}) {
    SCOPED_TRACE(chosen.value_or("cancelled"));
    chosen_ = chosen;
    messages_.shown.clear();
    window_->OnCommand(kCommandOpenVideo);
    EXPECT_EQ(LookOf(*window_), before);
    EXPECT_EQ(State().graph.get(), playing);
    EXPECT_EQ(State().graph->GetState(), GraphState::Running);
    EXPECT_TRUE(window_->playbackTimer().isActive());
    EXPECT_FALSE(std::filesystem::exists(folder_.File("timeadj.log")));
  }
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "Failed in open LOG file.");
  // The controls given back still work the video that plays on.
  BarButton(*window_, kControlStop).click();
  EXPECT_TRUE(
      QTest::qWaitFor([this] { return State().graph->GetState() != GraphState::Running; }, 3000));
}

TEST_F(ViewerPlaybackTest, OpeningAnotherVideoSavesATimeAdjustmentUnderWay) {
  window_->OnCommand(kCommandOpenVideo);
  ASSERT_TRUE(State().held.graphSeeking);
  BarButton(*window_, kControlTimeAdjust).click();
  BarButton(*window_, kControlOffsetEarlier).click();
  BarButton(*window_, kControlOffsetEarlier).click();
  ASSERT_EQ(State().clockOffset.adjustMs, 200);

  window_->OnCommand(kCommandOpenVideo);
  ASSERT_TRUE(State().held.graphSeeking);
  EXPECT_EQ(testing::ReadFileBytes(folder_.File("timeadj.log")), "TIMEADJ\t+\t0:0:0:200\r\n");
  EXPECT_FALSE(BarButton(*window_, kControlTimeAdjust).isChecked());
  EXPECT_FALSE(BarButton(*window_, kControlOffsetEarlier).isEnabled());
  EXPECT_FALSE(BarButton(*window_, kControlOffsetLater).isEnabled());
  EXPECT_TRUE(window_->controlBar().isEnabled());
  // The clip's log has no correction of its own: the one gathered stays in force.
  EXPECT_EQ(State().clockOffset, (ClockOffset{kStartMs + 200, 200}));
}

}  // namespace
}  // namespace ostrel
