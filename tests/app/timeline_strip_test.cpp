// "View" → "Timeline" on the real main window with a real video whose point file has a gap:
// off at start with the layout as ever, the strip under the picture when on, its pixels, and
// seeking by clicking and dragging on it.
#include "app/timeline_strip.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QSlider>
#include <QTest>
#include <cmath>

#include "app/control_bar.h"
#include "app/letterbox.h"
#include "app/timeline_painting.h"
#include "app/video_view.h"
#include "overlay/overlay_state.h"
#include "tests/app/opened_viewer.h"
#include "tests/support/point_file_writer.h"

namespace ostrel::testing {
namespace {

// The point file has no frames 10 to 16: from 400 ms to 680 ms of the clip nothing holds.
constexpr std::int32_t kGapFirst = 10;
// Inclusive, so seven frames, 10 through 16, have no record in the point file.
constexpr std::int32_t kGapLast = 16;

// Gathers the parts of a widget that its paint events paint.
class PaintedRegions : public QObject {
 public:
  // Adds each paint event's region and then returns the base filter's answer, so the event still
  // reaches the strip and it paints as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }

  // The union of every area painted since the filter was installed; it only grows.
  QRegion region;
};

// Uses a 480 by 360 clip so each frame gets several columns of the strip, and writes a point file
// that skips the gap frames.
class TimelineStripTest : public OpenedViewerTest {
 protected:
  // Wide enough for the box to tell every frame of the clip apart.
  TimelineStripTest() { clip_ = TestVideoSpec{480, 360, kFrames, 25}; }

  // Writes the point file after the base SetUp and before any test calls OpenAndHold, so opening
  // the clip reads the file with the gap.
  void SetUp() override {
    OpenedViewerTest::SetUp();
    std::vector<PointRecord> records;
    for (std::int32_t frame = 0; frame < kFrames; ++frame) {
      // Frames outside the gap get a record stamped kStartMs plus frame times kFrameMs.
      if (frame < kGapFirst || frame > kGapLast)
        records.emplace_back(frame, kStartMs + frame * kFrameMs, PointsOf(frame));
    }
    WritePointFile(folder_.File("clip01.lpa"), records);
  }

  // Found by its text including the mnemonic ampersand; returns nullptr when no item of the View
  // menu has that text.
  QAction* TimelineItem() {
    for (QAction* action : window_->viewMenu().actions()) {
      if (action->text() == "Time&line") return action;
    }
    return nullptr;
  }

  TimelineStrip& Strip() { return window_->timelineStrip(); }

  // Converted to RGB32 so pixel() gives opaque values directly comparable with QColor::rgb().
  QImage PaintedStrip() { return Strip().grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The strip's column `fraction` of the way along the video.
  int Column(double fraction) { return static_cast<int>(fraction * Strip().width()); }

  // The columns the position's line is painted in.
  std::vector<int> LineColumns() {
    // Scans the middle row; a column counts only on an exact match with the position colour.
    const QImage strip = PaintedStrip();
    std::vector<int> columns;
    for (int x = 0; x < strip.width(); ++x) {
      if (strip.pixel(x, strip.height() / 2) == kTimelinePosition.rgb()) columns.push_back(x);
    }
    return columns;
  }

  // The same letterbox computation with the height taken below the picture being the control bar
  // plus stripHeight; 0 gives the layout without the strip.
  VideoRect Letterboxed(int stripHeight) {
    const QSize client = window_->clientArea().size();
    return LetterboxVideo(client.width(), client.height(),
                          window_->controlBar().height() + stripHeight, State().videoSize);
  }

  QRect Geometry(const VideoRect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
  }

  // Moves in 8-pixel steps toward toX, stops once within 8 of it, then always sends one last move
  // exactly at toX before the release, so the drag ends on toX whatever the distance. With fromX
  // equal to toX only the press, the final move and the release happen.
  void Drag(int fromX, int toX) {
    const int y = Strip().height() / 2;
    QTest::mousePress(&Strip(), Qt::LeftButton, Qt::NoModifier, QPoint(fromX, y));
    for (int x = fromX; x != toX; x += (toX > fromX ? 8 : -8)) {
      if (std::abs(toX - x) < 8) break;
      QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Strip().mapToGlobal(QPointF(x, y)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&Strip(), &move);
    }
    QMouseEvent last(QEvent::MouseMove, QPointF(toX, y), Strip().mapToGlobal(QPointF(toX, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Strip(), &last);
    QTest::mouseRelease(&Strip(), Qt::LeftButton, Qt::NoModifier, QPoint(toX, y));
  }
};

// The item is checkable, so each trigger flips it; the second trigger must give back exactly the
// rectangle from before.
TEST_F(TimelineStripTest, OffAtStartTheLayoutIsAsEverAndOnThePictureMakesRoomForTheStrip) {
  QAction* item = TimelineItem();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  OpenAndHold();
  EXPECT_FALSE(Strip().isVisible());
  const VideoRect before = State().videoRect;
  EXPECT_EQ(before, Letterboxed(0));
  EXPECT_EQ(window_->videoView().geometry(), Geometry(before));

  item->trigger();
  ASSERT_TRUE(Strip().isVisible());
  const QRect bar = window_->controlBar().geometry();
  // The strip sits directly above the control bar across the full client width.
  EXPECT_EQ(Strip().geometry(), QRect(0, bar.top() - TimelineStrip::kHeight,
                                      window_->clientArea().width(), TimelineStrip::kHeight));
  EXPECT_EQ(State().videoRect, Letterboxed(TimelineStrip::kHeight));
  EXPECT_LT(State().videoRect.height, before.height) << "the picture gives up height";
  EXPECT_LE(State().videoRect.top + State().videoRect.height, Strip().geometry().top());
  EXPECT_EQ(window_->videoView().geometry(), Geometry(State().videoRect));
  EXPECT_EQ(State().overlay->shown.videoRect, State().videoRect) << "the overlay moved along";

  item->trigger();
  EXPECT_FALSE(Strip().isVisible());
  EXPECT_EQ(State().videoRect, before);
  EXPECT_EQ(State().overlay->shown.videoRect, before);
}

// The strip is switched on before opening, so it is painted for the loaded clip from the start.
TEST_F(TimelineStripTest, PixelsTellFramesFromGapsTrajectoriesAliveAndThePosition) {
  TimelineItem()->trigger();
  OpenAndHold();
  WaitForStillPicture();
  const QImage strip = PaintedStrip();
  // Row 2 lies in the band at the top; the graph runs from just below the band rows to the last
  // row, bars growing upward, so the top graph row is bar-coloured only where the count is at its
  // highest.
  const int band = 2;
  const int graphTop = kTimelineBandRows + 1;
  const int graphBottom = strip.height() - 1;
  // Frame 5, both trajectories alive; the gap; frame 0, where one of the two is.
  const int covered = Column(5.5 / kFrames);
  // Middle of the gap: (10 + 16 + 1) / 2 = 13.5, the centre of frame 13's columns.
  const int gap = Column((kGapFirst + kGapLast + 1) / 2.0 / kFrames);
  const int first = Column(0.5 / kFrames);
  EXPECT_NE(strip.pixel(covered, band), strip.pixel(gap, band));
  EXPECT_EQ(strip.pixel(covered, band), kTimelineCovered.rgb());
  EXPECT_EQ(strip.pixel(gap, band), kTimelineGap.rgb());
  EXPECT_EQ(strip.pixel(covered, graphTop), kTimelineBar.rgb()) << "the most alive: a full bar";
  EXPECT_EQ(strip.pixel(gap, graphBottom), kTimelineGraphBack.rgb()) << "nothing alive";
  // At frame 0 only one of the two trajectories is alive, so its bar reaches the bottom row but
  // not the top.
  EXPECT_EQ(strip.pixel(first, graphTop), kTimelineGraphBack.rgb()) << "half as many";
  EXPECT_EQ(strip.pixel(first, graphBottom), kTimelineBar.rgb());

  const std::vector<int> line = LineColumns();
  ASSERT_EQ(line.size(), 1u);
  // Within one frame's width of the centre of the shown frame's columns.
  EXPECT_NEAR(line.front(), Column((Shown() + 0.5) / kFrames), Column(1.0 / kFrames));
  // Installed only after the line was located, so the region gathers just the repaints caused by
  // the seek.
  PaintedRegions painted;
  Strip().installEventFilter(&painted);
  // Sets the slider to 80 and emits the end-of-drag signal as a release would; the wait below
  // expects this to land on frame 20.
  window_->controlBar().findChild<QSlider*>()->setValue(80);
  emit window_->controlBar().trackbarEnded(1006);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == 20; }, 3000));
  // On screen the old line is painted over and the new one drawn, and no more than that.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return painted.region.contains(QPoint(line.front(), 0)) &&
               painted.region.contains(QPoint(Column(0.8), 0));
      },
      3000));
  // Each painted rectangle must be exactly one column wide: only the old and the new line columns
  // are repainted, never the whole strip.
  for (const QRect& part : painted.region) {
    EXPECT_EQ(part.width(), 1) << "from " << part.left() << " to " << part.right();
  }
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const std::vector<int> moved = LineColumns();
        return moved.size() == 1 && std::abs(moved.front() - Column(0.8)) <= 2;
      },
      3000))
      << "the line follows the seek";
}

// The first column, from the left, whose band shows a gap; -1 without one.
int FirstGapColumn(const QImage& strip) {
  // Reads row 2, inside the band.
  for (int x = 0; x < strip.width(); ++x) {
    if (strip.pixel(x, 2) == kTimelineGap.rgb()) return x;
  }
  return -1;
}

// The load counter and the bins' data pointer are kept so that, after the clock shift, an
// unchanged pointer shows the summary was not built again.
TEST_F(TimelineStripTest, AShiftOfTheClockMovesTheGapUnderTheVideoWithoutSummingUpAgain) {
  TimelineItem()->trigger();
  OpenAndHold();
  const std::uint64_t load = State().timeline.load;
  const TimelineBin* bins = State().timeline.bins.data();
  // Treats the clip as one second long, so a time in ms divided by 1000 is the fraction along the
  // strip.
  EXPECT_NEAR(FirstGapColumn(PaintedStrip()), Column(kGapFirst * kFrameMs / 1000.0), 2);
  // Left makes the picture's clock 100 ms later: the gap comes 100 ms sooner in the video.
  QTest::keyClick(window_->windowHandle(), Qt::Key_Left);
  // The Left key moves the clock's start 100 ms later, which the next line expects to pull the gap
  // 100 ms earlier along the strip.
  ASSERT_EQ(State().clockOffset.startMs, kStartMs + 100);
  EXPECT_NEAR(FirstGapColumn(PaintedStrip()), Column((kGapFirst * kFrameMs - 100) / 1000.0), 2);
  EXPECT_EQ(State().timeline.load, load);
  EXPECT_EQ(State().timeline.bins.data(), bins) << "the summary is the load's";
}

TEST_F(TimelineStripTest, AClickOrADragSeeksThereAndTheOverlayFollows) {
  TimelineItem()->trigger();
  OpenAndHold();
  // Waits for the frame, then for a still picture, then checks that the shown frame, the overlay's
  // slot, the graph's position and the slider all agree.
  const auto expectFrame = [this](std::int32_t frame) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == frame; }, 3000)) << Shown();
    WaitForStillPicture();
    EXPECT_EQ(Shown(), frame);
    EXPECT_EQ(Slot(), frame);
    EXPECT_EQ(State().overlay->shown.slot, frame) << "the overlay follows the frame sought";
    ReferenceTime current = 0;
    ReferenceTime stop = 0;
    ASSERT_TRUE(State().graph->GetPositions(current, stop));
    // Graph position is compared with the centre of the frame, (frame + 0.5) / kFrames, allowing
    // one frame either way.
    EXPECT_NEAR(static_cast<double>(current) / static_cast<double>(stop), (frame + 0.5) / kFrames,
                1.0 / kFrames);
    EXPECT_NEAR(window_->controlBar().findChild<QSlider*>()->value(),
                100.0 * (frame + 0.5) / kFrames, 3);
  };
  // A click at the centre of frame 20's columns.
  QTest::mouseClick(&Strip(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(Column(20.5 / kFrames), Strip().height() / 2));
  expectFrame(20);
  // Drags leftward from frame 20's columns to frame 6's; the seek must follow the drag to where it
  // ends.
  Drag(Column(20.5 / kFrames), Column(6.5 / kFrames));
  expectFrame(6);
  const std::vector<int> line = LineColumns();
  ASSERT_EQ(line.size(), 1u);
  EXPECT_NEAR(line.front(), Column(6.5 / kFrames), Column(1.0 / kFrames));
}

}  // namespace
}  // namespace ostrel::testing
