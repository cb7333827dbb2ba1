// A click on the real main window's picture: on a trajectory's box it tells the trajectory
// and offers "Follow", which marks it followed; on a point it tells the point; anywhere else
// it closes the note. The same through a zoomed picture.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "app/pick_popup.h"
#include "app/video_view.h"
#include "tests/app/opened_viewer.h"
#include "viewer/pick_details.h"

namespace ostrel::testing {
namespace {

class PicturePickViewTest : public OpenedViewerTest {
 protected:
  PickPopup& Popup() { return window_->pickPopup(); }
  std::string PopupText() { return Popup().text().text().toStdString(); }
  void ClickAt(QPoint at) {
    QTest::mouseClick(&window_->videoView(), Qt::LeftButton, {}, at - window_->videoView().pos());
  }
  // Inside the moving point's box, well away from the point and the box's edges.
  QPoint InsideFirstBox() {
    const auto [left, bottom, right, top] = BoxOf(0, Slot());
    return OnScreen(left + 0.6 * (right - left) + 0.03, bottom + 0.3 * (top - bottom));
  }
  std::string FrameLine() {
    const ClockMs clock = static_cast<ClockMs>(kStartMs + Slot() * kFrameMs);
    return "Frame " + std::to_string(Slot()) + " at " + std::to_string(clock) + " ms (" +
           ClockTimeText(clock) + ")";
  }
};

TEST_F(PicturePickViewTest, AClickOnABoxTellsItsTrajectoryAndFollowMarksIt) {
  OpenAndHold();
  EXPECT_FALSE(Popup().isVisible());
  ASSERT_FALSE(State().overlayOptions.followed.has_value());

  ClickAt(InsideFirstBox());
  ASSERT_TRUE(Popup().isVisible());
  EXPECT_EQ(PopupText().rfind("Trajectory 1\n", 0), 0u) << PopupText();
  EXPECT_NE(PopupText().find(FrameLine()), std::string::npos) << PopupText();
  EXPECT_TRUE(Popup().followButton().isVisible());
  EXPECT_TRUE(window_->clientArea().rect().contains(Popup().geometry()));

  QTest::mouseClick(&Popup().followButton(), Qt::LeftButton);
  EXPECT_EQ(State().overlayOptions.followed, std::optional<std::int32_t>(0));
  EXPECT_FALSE(Popup().isVisible());

  // The box reaching into the letterbox bar is found there too, on the client area.
  const auto [left, bottom, right, top] = BoxOf(1, Slot());
  const QPoint inBar = OnScreen(left + 0.01, (bottom + top) / 2);
  ASSERT_LT(inBar.x(), window_->videoView().x());
  QTest::mouseClick(&window_->clientArea(), Qt::LeftButton, {}, inBar);
  ASSERT_TRUE(Popup().isVisible());
  EXPECT_EQ(PopupText().rfind("Trajectory 2\n", 0), 0u) << PopupText();
  QTest::mouseClick(&Popup().followButton(), Qt::LeftButton);
  EXPECT_EQ(State().overlayOptions.followed, std::optional<std::int32_t>(1));
}

// On a still picture "Follow" draws the whole path at once, as clearing it takes it away at
// once: along it lie the centres of frames the trail has not reached yet.
TEST_F(PicturePickViewTest, FollowOnAStillPictureDrawsTheWholePathAtOnce) {
  OpenAndHold();
  const std::int32_t slot = Slot();
  ASSERT_LT(slot, kFrames - 3);
  const auto [left, bottom, right, top] = BoxOf(0, slot + 3);
  const QPoint ahead = OnScreen((left + right) / 2, (bottom + top) / 2);
  ASSERT_EQ(MaskAt(ahead), 0u) << "the trail ends at the frame shown";
  const QImage before = PaintedClientArea();

  ClickAt(InsideFirstBox());
  ASSERT_TRUE(Popup().isVisible());
  QTest::mouseClick(&Popup().followButton(), Qt::LeftButton);
  EXPECT_NE(MaskAt(ahead), 0u) << "the path is drawn into the overlay";
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return PaintedClientArea().pixel(ahead) != before.pixel(ahead); }, 1000))
      << "the picture on screen shows the path";
  EXPECT_EQ(Slot(), slot) << "no frame moved";
}

TEST_F(PicturePickViewTest, APointTellsItsPlaceAndAClickOnNothingClosesTheNote) {
  OpenAndHold();
  const TrackPoint point = PointsOf(Slot())[1];
  ClickAt(OnScreen(point.x, point.y));
  ASSERT_TRUE(Popup().isVisible());
  EXPECT_EQ(PopupText(), "Point at x 0.7000, y 0.3000\n" + FrameLine());
  EXPECT_FALSE(Popup().followButton().isVisible()) << "a point has no trajectory to follow";

  ClickAt(OnScreen(0.5, 0.05));
  EXPECT_FALSE(Popup().isVisible());
  EXPECT_FALSE(State().overlayOptions.followed.has_value());
}

TEST_F(PicturePickViewTest, ThroughAZoomedPictureTheSameObjectsAreFound) {
  OpenAndHold();
  const QPoint inBox = InsideFirstBox();
  QWheelEvent wheel(QPointF(inBox - window_->videoView().pos()), QPointF(), QPoint(),
                    QPoint(0, 5 * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&window_->videoView(), &wheel);
  ASSERT_GT(State().zoom.factor, 2.0);

  // Where the box is now: the same place in it, through the zoomed rectangle.
  ClickAt(InsideFirstBox());
  ASSERT_TRUE(Popup().isVisible());
  EXPECT_EQ(PopupText().rfind("Trajectory 1\n", 0), 0u) << PopupText();
  const TrackPoint point = PointsOf(Slot())[0];
  ClickAt(OnScreen(point.x, point.y));
  ASSERT_TRUE(Popup().isVisible());
  EXPECT_EQ(PopupText().rfind("Point at", 0), 0u) << PopupText();

  // Zooming again moves what was clicked: the note goes.
  QApplication::sendEvent(&window_->videoView(), &wheel);
  EXPECT_FALSE(Popup().isVisible());
}

}  // namespace
}  // namespace ostrel::testing
