// Zooming and moving the picture on the real main window with real decoding: the wheel zooms
// around the cursor with the overlay kept on the objects, a drag pans, "0" and a double click
// fit the picture again pixel for pixel, nothing of the overlay shows outside a zoomed
// picture, and captures keep the frame's own size.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/control_bar.h"
#include "app/pick_popup.h"
#include "app/video_view.h"
#include "overlay/overlay_state.h"
#include "overlay/picture_mapping.h"
#include "tests/app/opened_viewer.h"
#include "tests/support/file_content.h"
#include "tests/support/point_file_writer.h"
#include "tests/video/video_fixture.h"

namespace ostrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr QRgb kWhite = 0xFFFFFFu;

// Colours after a lossy codec and scaling: each channel within this of the other's.
bool Near(QRgb a, QRgb b, int tolerance = 40) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

bool Looks(QRgb rgb, TestColour colour) {
  return LooksLike(static_cast<std::uint8_t>(qBlue(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                   static_cast<std::uint8_t>(qRed(rgb)), colour);
}

class PictureZoomViewTest : public OpenedViewerTest {
 protected:
  // The pixels of a grid over the view whose colour is not the one the clip's frame `frame`
  // has where `rect` maps them; pixels near an edge of the picture's colours are left out.
  int Mismatches(const QImage& painted, const VideoRect& rect, std::int32_t frame) {
    const int boxLeft = TestBoxLeft(frame, clip_.width);
    const int boxTop = clip_.height / 4 - kTestBoxSize / 2;
    const auto nearEdge = [](double at, std::initializer_list<int> edges) {
      for (const int edge : edges)
        if (std::abs(at - edge) < 3) return true;
      return false;
    };
    int mismatches = 0;
    int checked = 0;
    const QRect view = View().geometry();
    for (int y = view.top(); y <= view.bottom(); y += 5) {
      for (int x = view.left(); x <= view.right(); x += 5) {
        const double fx = (x - rect.left + 0.5) * clip_.width / rect.width;
        const double fy = (y - rect.top + 0.5) * clip_.height / rect.height;
        if (nearEdge(fx, {0, clip_.width / 2, boxLeft, boxLeft + kTestBoxSize, clip_.width}) ||
            nearEdge(fy, {0, clip_.height / 2, boxTop, boxTop + kTestBoxSize, clip_.height})) {
          continue;
        }
        ++checked;
        const TestColour expected = TestPictureColour(static_cast<int>(fx), static_cast<int>(fy),
                                                      frame, clip_.width, clip_.height);
        if (!Looks(painted.pixel(x, y), expected)) ++mismatches;
      }
    }
    EXPECT_GT(checked, 100);
    return mismatches;
  }

  VideoView& View() { return window_->videoView(); }
  // A client-area pixel in the view's own coordinates.
  QPoint InView(QPoint at) { return at - View().pos(); }

  void Wheel(QPoint at, int angleDelta) {
    const QPointF local = InView(at);
    QWheelEvent wheel(local, View().mapToGlobal(local), QPoint(), QPoint(0, angleDelta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&View(), &wheel);
  }

  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(&View(), Qt::LeftButton, {}, InView(from));
    const QPoint steps[] = {from + (to - from) / 2, to};
    for (const QPoint& at : steps) {
      QMouseEvent move(QEvent::MouseMove, QPointF(InView(at)),
                       View().mapToGlobal(QPointF(InView(at))), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(&View(), &move);
    }
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, InView(to));
  }

  // What the client area shows with the overlay's layers taken away, then given back.
  QImage PaintedWithoutOverlay() {
    const OverlayState kept = *State().overlay;
    ForgetOverlay(*State().overlay);
    const QImage plain = PaintedClientArea();
    *State().overlay = kept;
    return plain;
  }

  // The client-area pixels outside the picture's view.
  std::vector<QPoint> OutsideTheView() {
    std::vector<QPoint> outside;
    const QRect view = View().geometry();
    const QSize client = window_->clientArea().size();
    for (int y = 0; y < client.height(); ++y)
      for (int x = 0; x < client.width(); ++x)
        if (!view.contains(x, y)) outside.emplace_back(x, y);
    return outside;
  }
};

TEST_F(PictureZoomViewTest, TheWheelZoomsAroundTheCursorWithTheOverlayOnTheObjects) {
  OpenAndHold();
  const VideoRect fit = State().videoRect;
  const QRect viewPlace = View().geometry();
  const QImage before = PaintedClientArea();
  // Read at the frame's own size, where the black box is a box width a frame.
  const std::int32_t frame =
      FrameShownIn(View().grab().toImage().scaled(clip_.width, clip_.height));
  ASSERT_GE(frame, 0);
  ASSERT_EQ(Mismatches(PaintedWithoutOverlay(), fit, frame), 0) << "the fitted picture";

  // In the white quadrant, clear of every point, box and the black box's row; zoomed there,
  // both points and a side of a box stay in the view.
  const QPoint cursor = OnScreen(0.55, 0.45);
  Wheel(cursor, 2 * 120);
  QTest::qWait(60);

  EXPECT_NEAR(State().zoom.factor, 1.5625, 1e-9);
  EXPECT_EQ(State().zoom.fit, fit);
  EXPECT_EQ(State().videoRect, State().zoom.shown);
  EXPECT_NEAR(State().videoRect.width, fit.width * 1.5625, 1.0);
  EXPECT_EQ(View().geometry(), viewPlace) << "the view keeps its letterboxed place";

  const QImage zoomed = PaintedClientArea();
  EXPECT_TRUE(Near(zoomed.pixel(cursor), before.pixel(cursor)))
      << "the picture pixel under the cursor stays under it";
  int changed = 0;
  for (int y = viewPlace.top(); y <= viewPlace.bottom(); y += 5)
    for (int x = viewPlace.left(); x <= viewPlace.right(); x += 5)
      changed += Near(zoomed.pixel(x, y), before.pixel(x, y)) ? 0 : 1;
  EXPECT_GT(changed, 200) << "away from the cursor the picture shows other parts of the frame";

  // All over the view, the picture is the frame seen through the zoomed rectangle, the one
  // the overlay is drawn through.
  const QImage plain = PaintedWithoutOverlay();
  EXPECT_EQ(Mismatches(plain, State().videoRect, frame), 0);
  // Each point's disc is on the point's pixel of the zoomed picture, inverting it.
  for (const TrackPoint& point : PointsOf(Slot())) {
    const QPoint disc = OnScreen(point.x, point.y) - QPoint(1, 1);
    ASSERT_TRUE(viewPlace.contains(disc));
    EXPECT_EQ(MaskAt(disc), kWhite) << point.x << "," << point.y;
    EXPECT_EQ(zoomed.pixel(disc) & kWhite, (plain.pixel(disc) ^ kWhite) & kWhite);
  }
  // The box of the moving point is drawn at its zoomed place.
  const auto [left, bottom, right, top] = BoxOf(0, Slot());
  const QPoint boxSide = OnScreen(right, (bottom + top) / 2);
  ASSERT_TRUE(viewPlace.contains(boxSide));
  EXPECT_NE(MaskAt(boxSide), 0u);
  EXPECT_NE(zoomed.pixel(boxSide) & kWhite, plain.pixel(boxSide) & kWhite);
}

TEST_F(PictureZoomViewTest, NothingOfTheOverlayShowsOutsideAZoomedPicture) {
  OpenAndHold();
  // Zoomed at the left, the box reaching past the picture's left edge reaches past the view.
  Wheel(OnScreen(0.1, 0.3), 3 * 120);
  QTest::qWait(60);
  ASSERT_GT(State().zoom.factor, 1.0);
  const QImage mask = Surface(*State().overlay);
  const std::vector<QPoint> outside = OutsideTheView();
  const auto drawnOutside = std::count_if(
      outside.begin(), outside.end(), [&](QPoint at) { return (mask.pixel(at) & kWhite) != 0; });
  ASSERT_GT(drawnOutside, 0) << "the overlay should reach past the view";

  const QImage shown = PaintedClientArea();
  const QImage plain = PaintedWithoutOverlay();
  const auto differing = std::count_if(outside.begin(), outside.end(), [&](QPoint at) {
    return shown.pixel(at) != plain.pixel(at);
  });
  EXPECT_EQ(differing, 0) << "the bars and the control bar show none of it";
}

TEST_F(PictureZoomViewTest, ADragPansAndZeroOrADoubleClickFitsThePictureAgain) {
  OpenAndHold();
  const VideoRect fit = State().videoRect;
  const QImage fitted = PaintedClientArea();
  const QPoint centre = OnScreen(0.5, 0.5);

  Wheel(centre, 3 * 120);
  const VideoRect zoomed = State().videoRect;
  const QPoint from = OnScreen(0.8, 0.6);
  const QImage beforeDrag = PaintedClientArea();
  Drag(from, from + QPoint(30, 20));
  EXPECT_EQ(State().videoRect.left, zoomed.left + 30);
  EXPECT_EQ(State().videoRect.top, zoomed.top + 20);
  EXPECT_EQ(State().videoRect.width, zoomed.width);
  EXPECT_FALSE(window_->pickPopup().isVisible()) << "a drag is no click";
  const QImage panned = PaintedClientArea();
  for (const QPoint& at : {from, OnScreen(0.3, 0.3), OnScreen(0.6, 0.4)}) {
    EXPECT_TRUE(Near(panned.pixel(at), beforeDrag.pixel(at - QPoint(30, 20))))
        << "the picture moved with the cursor at " << at.x() << "," << at.y();
  }
  // Dragged far past its edge, the picture stops where it still fills its place.
  Drag(from, from + QPoint(2000, 2000));
  EXPECT_EQ(State().videoRect.left, fit.left);
  EXPECT_EQ(State().videoRect.top, fit.top);

  QTest::keyClick(window_.get(), Qt::Key_0);
  EXPECT_EQ(State().videoRect, fit);
  EXPECT_EQ(State().zoom, FitZoom(fit));
  EXPECT_EQ(PaintedClientArea(), fitted) << "fitted again, the window is as before the zoom";

  Wheel(centre, 2 * 120);
  ASSERT_NE(State().videoRect, fit);
  QTest::mouseDClick(&View(), Qt::LeftButton, {}, InView(OnScreen(0.8, 0.8)));
  EXPECT_EQ(State().videoRect, fit);
  EXPECT_EQ(PaintedClientArea(), fitted);

  // A drag on a fitted picture moves nothing.
  Drag(from, from + QPoint(30, 20));
  EXPECT_EQ(State().videoRect, fit);
}

TEST_F(PictureZoomViewTest, AResizeAndANewOpenShowThePictureFitted) {
  OpenAndHold();
  Wheel(OnScreen(0.5, 0.5), 120);
  ASSERT_GT(State().zoom.factor, 1.0);
  window_->resize(900, 700);
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->clientArea().width() == 900; }, 3000));
  EXPECT_EQ(State().zoom.factor, 1.0);
  EXPECT_EQ(State().videoRect, State().zoom.fit);
  EXPECT_EQ(View().geometry(), QRect(State().videoRect.left, State().videoRect.top,
                                     State().videoRect.width, State().videoRect.height));

  Wheel(OnScreen(0.5, 0.5), 120);
  ASSERT_GT(State().zoom.factor, 1.0);
  OpenAndHold();
  EXPECT_EQ(State().zoom.factor, 1.0);
  EXPECT_EQ(State().videoRect, State().zoom.fit);
}

TEST_F(PictureZoomViewTest, ACaptureWhileZoomedWritesTheFrameAsAtTheFittedSize) {
  // Each frame has a point too near the left edge for the fitted picture to show it; a
  // picture zoomed four times would.
  std::vector<PointRecord> records;
  for (std::int32_t frame = 0; frame < kFrames; ++frame) {
    std::vector<TrackPoint> points = PointsOf(frame);
    points.push_back(TrackPoint{0.006, 0.5});
    records.emplace_back(frame, kStartMs + frame * kFrameMs, points);
  }
  WritePointFile(folder_.File("clip01.lpa"), records);
  OpenAndHold();
  ASSERT_FALSE(IsPointVisible(TrackPoint{0.006, 0.5}, State().videoRect));
  auto& grabber = *qobject_cast<QAbstractButton*>(window_->controlBar().control(1008));
  auto& capture = *qobject_cast<QAbstractButton*>(window_->controlBar().control(1009));
  grabber.click();
  const auto read = [this](const char* name) { return FileContent(folder_.path() / name); };
  capture.click();
  const std::vector<std::uint8_t> plainFitted = read("1.bmp");
  const std::vector<std::uint8_t> snapshotFitted = read("2.bmp");
  ASSERT_EQ(plainFitted.size(), 54u + 160u * 3u * 120u);

  Wheel(OnScreen(0.3, 0.6), 7 * 120);
  ASSERT_GT(State().zoom.factor, 4.0);
  ASSERT_TRUE(IsPointVisible(TrackPoint{0.006, 0.5}, State().videoRect));
  capture.click();
  EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
  EXPECT_TRUE(read("1.bmp") == plainFitted) << "the frame at its own size";
  EXPECT_TRUE(read("3.bmp") == snapshotFitted) << "annotated as the fitted picture shows it";
}

}  // namespace
}  // namespace ostrel::testing
