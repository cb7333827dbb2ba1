// The overlay and the captures describe the picture on screen, on the real main window with
// a real video: after a stop, a rewind or a trackbar seek while stopped and a resize, and for
// every frame shown and every capture taken while the video plays, also across a seek. The
// frame on screen is read from the picture itself, by the box that moves along the clip.
#include <QAbstractButton>
#include <QApplication>
#include <QSlider>
#include <QTest>
#include <filesystem>
#include <sstream>

#include "app/control_bar.h"
#include "app/video_view.h"
#include "overlay/overlay_state.h"
#include "tests/app/opened_viewer.h"
#include "video/playback_clock.h"

namespace ostrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr QRgb kWhite = 0xFFFFFFu;

QImage ReadBitmap(const fs::path& path) {
  return QImage(QString::fromStdString(path.string()), "BMP");
}

class ViewerPictureSyncTest : public OpenedViewerTest {
 protected:
  // Wide enough for the box to tell every frame of the clip apart.
  ViewerPictureSyncTest() { clip_ = TestVideoSpec{480, 360, kFrames, 25}; }

  // The centre pixel of the disc drawn for a point: the disc spans X - 4 to X + 2.
  QPoint DiscCentre(const TrackPoint& point) { return OnScreen(point.x, point.y) - QPoint(1, 1); }

  // Empty when the overlay describes frame `frame`: the tracking frame is `frame`, and the
  // mask holds the discs of its points but not those of the moving point a frame and three
  // frames ahead or three behind. Otherwise what differs.
  std::string OverlayMismatch(std::int32_t frame) {
    if (frame < 0 || frame >= kFrames) return "no frame of the clip on screen";
    std::ostringstream why;
    if (Slot() != frame) why << "tracking frame " << Slot() << " under picture " << frame << "; ";
    const QImage mask = Surface(*State().overlay);
    const auto white = [&](const TrackPoint& point) {
      return (mask.pixel(DiscCentre(point)) & kWhite) == kWhite;
    };
    for (const TrackPoint& point : PointsOf(frame)) {
      if (!white(point)) why << "no disc at " << point.x << "," << point.y << "; ";
    }
    for (const std::int32_t other : {frame + 1, frame + 3, frame - 3}) {
      if (other >= 0 && other < kFrames && white(PointsOf(other)[0])) {
        why << "the disc of frame " << other << " is drawn; ";
      }
    }
    return why.str();
  }

  void StopAndWaitForStillPicture() {
    window_->OnCommand(1001);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return State().graph->GetState() != GraphState::Running; }, 3000));
    WaitForStillPicture();
  }

  void SeekToPercent(int percent) {
    window_->controlBar().findChild<QSlider*>()->setValue(percent);
    emit window_->controlBar().trackbarEnded(1006);
  }

  QAbstractButton& Control(int id) {
    return *qobject_cast<QAbstractButton*>(window_->controlBar().control(id));
  }

  // Typed as the desktop types it: to the window, which hands it to whatever has the focus.
  void Type(Qt::Key key) { QTest::keyClick(window_->windowHandle(), key); }

  bool Running() { return State().graph->GetState() == GraphState::Running; }

  // Types `key` and waits until the picture holds `frame` still.
  void TypeAndWaitFor(Qt::Key key, std::int32_t frame) {
    Type(key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == frame; }, 3000))
        << "frame " << Shown() << " instead of " << frame;
    WaitForStillPicture();
  }
};

TEST_F(ViewerPictureSyncTest, AfterAStopTheOverlayDescribesTheFrameLeftOnScreen) {
  OpenAndHold();
  // Each stop leaves whatever frame the decoder had ready; several stops at different
  // moments, so that no lucky one hides a lag.
  for (const int playMs : {130, 170, 250, 90}) {
    window_->OnCommand(1002);
    QTest::qWait(playMs);
    StopAndWaitForStillPicture();
    EXPECT_EQ(OverlayMismatch(Shown()), "") << "after playing " << playMs << " ms";
  }
}

TEST_F(ViewerPictureSyncTest, ARewindWhileStoppedRedrawsForTheFirstFrame) {
  OpenAndHold();
  ASSERT_GE(Shown(), 2);
  window_->OnCommand(1003);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Shown() == 0; }, 3000));
  WaitForStillPicture();
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(OverlayMismatch(0), "");
}

TEST_F(ViewerPictureSyncTest, ATrackbarSeekWhileStoppedRedrawsForTheFrameSought) {
  OpenAndHold();
  const std::int32_t before = Shown();
  ASSERT_LT(before, 17);
  // 80 % of the one-second clip: frame 20.
  SeekToPercent(80);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() != before; }, 3000));
  WaitForStillPicture();
  EXPECT_NEAR(Shown(), 20, 1);
  EXPECT_EQ(OverlayMismatch(Shown()), "");
}

// The slider's End and Home take the thumb to either end, and the picture with it: the
// end of the video is its last frame, not the moment after it, where no frame is.
TEST_F(ViewerPictureSyncTest, TheSlidersEndAndHomeKeysShowTheLastAndFirstFrame) {
  OpenAndHold();
  QSlider& slider = *window_->controlBar().findChild<QSlider*>();
  slider.setFocus();
  const std::pair<Qt::Key, std::int32_t> keys[] = {
      {Qt::Key_End, kFrames - 1}, {Qt::Key_Home, 0}, {Qt::Key_End, kFrames - 1}};
  for (const auto& [key, frame] : keys) {
    SCOPED_TRACE(::testing::Message() << "key " << key << " to frame " << frame);
    QTest::keyClick(&slider, key);
    if (key == Qt::Key_End) {
      EXPECT_EQ(slider.value(), 100);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown() == frame; }, 3000))
        << "frame " << Shown() << " on screen";
    WaitForStillPicture();
    EXPECT_EQ(Shown(), frame);
    EXPECT_EQ(OverlayMismatch(frame), "");
    EXPECT_EQ(State().graph->CurrentFramePosition(),
              std::optional<ReferenceTime>(frame * kFrameMs * kReferenceUnitsPerMs))
        << "the timeline's line stands at the frame shown";
  }
}

TEST_F(ViewerPictureSyncTest, FrameStepsShowTheNeighbouringFrameWithItsOverlay) {
  OpenAndHold();
  const std::int32_t start = Shown();
  ASSERT_GE(start, 2);
  ASSERT_LT(start, kFrames - 3);
  // Each step from a still picture: the frame after or before, its tracking frame and its
  // discs, and the trackbar within that frame's span of the one-second clip.
  const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Period, 1},
                                           {Qt::Key_Period, 1},
                                           {Qt::Key_Comma, -1},
                                           {Qt::Key_Comma, -1},
                                           {Qt::Key_Comma, -1}};
  std::int32_t expected = start;
  for (const auto& [key, by] : steps) {
    expected += by;
    SCOPED_TRACE(::testing::Message() << "key " << key << " to frame " << expected);
    TypeAndWaitFor(key, expected);
    EXPECT_FALSE(Running());
    EXPECT_EQ(OverlayMismatch(expected), "");
    const int percent = window_->controlBar().findChild<QSlider*>()->value();
    EXPECT_GE(percent, expected * 4);
    EXPECT_LT(percent, (expected + 1) * 4);
  }
}

TEST_F(ViewerPictureSyncTest, FrameStepsStopAtEitherEndOfTheVideo) {
  OpenAndHold();
  window_->OnCommand(1003);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Shown() == 0; }, 3000));
  WaitForStillPicture();
  Type(Qt::Key_Comma);
  WaitForStillPicture();
  EXPECT_EQ(Shown(), 0);
  SeekToPercent(94);  // frame 23 of 25
  ASSERT_TRUE(QTest::qWaitFor([this] { return Shown() == 23; }, 3000));
  WaitForStillPicture();
  TypeAndWaitFor(Qt::Key_Period, 24);
  Type(Qt::Key_Period);
  WaitForStillPicture();
  EXPECT_EQ(Shown(), 24) << "a step past the end loops to the start";
  EXPECT_EQ(OverlayMismatch(24), "");
  EXPECT_FALSE(Running());
}

TEST_F(ViewerPictureSyncTest, AFrameStepWhilePlayingStopsOnTheFrameAfterTheOneShown) {
  OpenAndHold();
  window_->OnCommand(1003);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Shown() == 0; }, 3000));
  window_->OnCommand(1002);
  QTest::qWait(200);
  ASSERT_TRUE(Running());
  Type(Qt::Key_Period);
  EXPECT_FALSE(Running());
  WaitForStillPicture();
  const std::int32_t stepped = Shown();
  EXPECT_GE(stepped, 2);
  EXPECT_EQ(OverlayMismatch(stepped), "");
  TypeAndWaitFor(Qt::Key_Comma, stepped - 1);
  EXPECT_EQ(OverlayMismatch(stepped - 1), "");
}

TEST_F(ViewerPictureSyncTest, SpacePlaysAndStopsAndHomeRewindsFromTheTrackbarAndTheWindow) {
  OpenAndHold();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QWidget* trackbar = window_->controlBar().findChild<QSlider*>();
  for (QWidget* focus : {trackbar, static_cast<QWidget*>(window_.get())}) {
    focus->setFocus();
    ASSERT_TRUE(focus->hasFocus());
    Type(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Running(); }, 3000));
    QTest::qWait(120);
    EXPECT_TRUE(Running());
    Type(Qt::Key_Space);
    EXPECT_FALSE(Running());
    WaitForStillPicture();
    EXPECT_EQ(OverlayMismatch(Shown()), "");
    if (Shown() == 0) TypeAndWaitFor(Qt::Key_Period, 1);
    TypeAndWaitFor(Qt::Key_Home, 0);
    EXPECT_EQ(OverlayMismatch(0), "");
    EXPECT_EQ(QApplication::focusWidget(), focus);
    TypeAndWaitFor(Qt::Key_Period, 1);
    EXPECT_EQ(OverlayMismatch(1), "");
  }
}

TEST_F(ViewerPictureSyncTest, AtEachSpeedTheOverlayFollowsThePictureAndTheTitleTellsIt) {
  OpenAndHold();
  const QString title = window_->windowTitle();
  struct SpeedCase {
    std::vector<Qt::Key> keys;
    const char* shown;
    int playMs;
    std::int32_t atMost;  // at 1 x the picture would reach playMs / 40; a slow machine less
  };
  // How fast each speed really plays is the graph's test; here it is enough that the picture
  // moved, no further than the speed allows, and that the overlay is on it.
  const SpeedCase cases[] = {
      {{Qt::Key_BracketRight}, " — 2x", 300, 20},
      {{Qt::Key_BracketLeft, Qt::Key_BracketLeft, Qt::Key_BracketLeft}, " — 1/4x", 400, 5},
      {{Qt::Key_BracketRight, Qt::Key_BracketRight}, "", 200, 9},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.shown);
    if (Shown() != 0) TypeAndWaitFor(Qt::Key_Home, 0);
    for (const Qt::Key key : c.keys) Type(key);
    EXPECT_EQ(window_->windowTitle(), title + QString::fromUtf8(c.shown));
    Type(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Running(); }, 3000));
    QTest::qWait(c.playMs);
    Type(Qt::Key_Space);
    WaitForStillPicture();
    EXPECT_GE(Shown(), 1);
    EXPECT_LE(Shown(), c.atMost);
    EXPECT_EQ(OverlayMismatch(Shown()), "");
  }
}

TEST_F(ViewerPictureSyncTest, AResizeWhileStoppedShowsTheOverlayAtOnceAtTheNewSize) {
  OpenAndHold();
  window_->resize(1000, 760);
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->clientArea().width() == 1000; }, 3000));
  EXPECT_EQ(Surface(*State().overlay).size(), window_->clientArea().size());
  EXPECT_EQ(OverlayMismatch(Shown()), "");
  // On screen: the static point inverts the white quadrant it lies in.
  QTest::qWait(100);
  const QRgb painted = PaintedClientArea().pixel(DiscCentre(PointsOf(Shown())[1]));
  EXPECT_LT(qGray(painted), 60) << std::hex << painted;
}

TEST_F(ViewerPictureSyncTest, WhilePlayingEveryShownFrameAndCaptureCarriesItsOwnTrackingFrame) {
  window_->OnCommand(12);
  ASSERT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->videoView().isVisible(); }, 5000));
  Control(1008).click();
  ASSERT_TRUE(Control(1009).isEnabled());

  // Every frame, as soon as the window has taken it: the overlay is that frame's, and the
  // tracking frame the one looked up for the frame's own time stamp.
  int framesSeen = 0;
  std::vector<std::string> mismatches;
  QObject::connect(State().graph.get(), &PlaybackGraph::frameReady, window_.get(), [&] {
    ++framesSeen;
    const std::int32_t shown = Shown();
    const std::string why = OverlayMismatch(shown);
    if (!why.empty()) mismatches.push_back("frame " + std::to_string(shown) + ": " + why);
    const std::optional<ReferenceTime> position = State().graph->CurrentFramePosition();
    if (!position) return mismatches.push_back("a frame without a time stamp");
    // One record every 40 ms from the start: the nearest, halfway going to the later one.
    const ClockMs sinceStart = PositionToVideoTime(*position, State().clockOffset) - kStartMs;
    const std::int32_t lookedUp = std::min((sinceStart + kFrameMs / 2) / kFrameMs, kFrames - 1);
    if (Slot() != lookedUp) {
      mismatches.push_back("tracking frame " + std::to_string(Slot()) + " for the frame at " +
                           std::to_string(sinceStart) + " ms");
    }
  });

  // Ten captures in quick succession, at moments unrelated to the frames.
  for (int capture = 0; capture < 10; ++capture) {
    QTest::qWait(37 + 11 * capture);
    const std::int32_t shown = Shown();
    ASSERT_GE(shown, 0);
    const std::string overlay = OverlayMismatch(shown);
    Control(1009).click();
    SCOPED_TRACE(::testing::Message() << "capture " << capture << " of frame " << shown);
    EXPECT_EQ(overlay, "");
    const QImage grabbed = ReadBitmap(folder_.path() / "1.bmp");
    const QImage annotated = ReadBitmap(folder_.path() / (std::to_string(capture + 2) + ".bmp"));
    ASSERT_FALSE(grabbed.isNull());
    ASSERT_FALSE(annotated.isNull());
    EXPECT_EQ(FrameShownIn(grabbed), shown) << "the grabbed frame is the picture on screen";
    // The moving point's disc, above the trail through its centre, is drawn for the frame
    // grabbed and for no other.
    const auto discTop = [&](std::int32_t frame) {
      const TrackPoint point = PointsOf(frame)[0];
      return QPoint(static_cast<int>(point.x * grabbed.width() + 0.5),
                    static_cast<int>((1 - point.y) * grabbed.height() + 0.5) - 3);
    };
    EXPECT_EQ(annotated.pixel(discTop(shown)) & kWhite, kWhite);
    for (const std::int32_t other : {shown - 3, shown + 3}) {
      if (other < 0 || other >= kFrames) continue;
      EXPECT_EQ(annotated.pixel(discTop(other)), grabbed.pixel(discTop(other)))
          << "drawn for frame " << other;
    }
  }
  EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;

  // A seek while playing: the frames it brings carry their own tracking frames at once.
  SeekToPercent(20);
  QTest::qWait(300);
  SeekToPercent(70);
  QTest::qWait(300);

  EXPECT_GE(framesSeen, 10) << "too few frames were shown to judge";
  for (const std::string& mismatch : mismatches) ADD_FAILURE() << mismatch;
}

}  // namespace
}  // namespace ostrel::testing
