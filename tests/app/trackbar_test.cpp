/*
 * These tests check when Trackbar emits trackEnded. It fires once when a user gesture that moves
 * the value finishes: a mouse drag on button release, a key step on key release, or a wheel step
 * that actually moves the thumb. It does not fire for other keys, other mouse buttons or values
 * set by code. The fixture shows a 400 by 30 slider and counts emissions with a QSignalSpy, and
 * each test drives real input through QTest before checking the value and that count.
 */
#include "app/trackbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace ostrel {
namespace {

class TrackbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    slider.resize(400, 30);
    slider.show();
    // Mouse positions only map onto the groove once the widget is exposed at its real size, so
    // every test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
  }

  QPoint Middle(int x) const { return QPoint(x, slider.height() / 2); }

  Trackbar slider;
  // Members are built in declaration order, so the slider exists before the spy connects to its
  // signal.
  QSignalSpy ends{&slider, &Trackbar::trackEnded};
};

TEST_F(TrackbarTest, ADragEndsOnceWhenTheButtonIsReleased) {
  // With the value at 0 the thumb sits at the left end, so x = 3 presses on the thumb and starts a
  // drag instead of a page step.
  QTest::mousePress(&slider, Qt::LeftButton, {}, Middle(3));
  ASSERT_TRUE(slider.isSliderDown()) << "the press must catch the thumb at 0";
  for (const int x : {100, 200, 300}) {
    QTest::mouseMove(&slider, Middle(x));
    EXPECT_EQ(ends.size(), 0) << "still dragging at " << x;
  }
  // x = 300 is three quarters of the 400-pixel width, so the value must already be past the
  // middle.
  EXPECT_GT(slider.value(), 50);
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, Middle(300));
  EXPECT_EQ(ends.size(), 1);
}

TEST_F(TrackbarTest, AKeyStepEndsWhenTheKeyIsReleased) {
  QTest::keyPress(&slider, Qt::Key_Right);
  // These expectations rely on a range of 0 to 100 with a single step of 1.
  EXPECT_EQ(slider.value(), 1);
  EXPECT_EQ(ends.size(), 0);
  QTest::keyRelease(&slider, Qt::Key_Right);
  EXPECT_EQ(ends.size(), 1);
  QTest::keyClick(&slider, Qt::Key_End);
  EXPECT_EQ(slider.value(), 100);
  EXPECT_EQ(ends.size(), 2);
}

TEST_F(TrackbarTest, KeysMoveItAsATrackbarDoes) {
  // Up and Page Up go toward the start, Down and Page Down toward the end; a page is a fifth
  // of the range.
  const std::pair<Qt::Key, int> steps[] = {
      {Qt::Key_Up, 49},   {Qt::Key_Down, 51},  {Qt::Key_PageUp, 30}, {Qt::Key_PageDown, 70},
      {Qt::Key_Left, 49}, {Qt::Key_Right, 51}, {Qt::Key_Home, 0},    {Qt::Key_End, 100}};
  for (const auto& [key, expected] : steps) {
    slider.setValue(50);
    QTest::keyClick(&slider, key);
    EXPECT_EQ(slider.value(), expected) << "key " << key;
  }
  // Each keyClick is a press followed by a release, so each of the eight steps ends exactly once.
  EXPECT_EQ(ends.size(), static_cast<qsizetype>(std::size(steps)));
  slider.setValue(10);
  QTest::keyClick(&slider, Qt::Key_PageUp);
  // 10 minus a page of 20 would be -10, which is clamped to 0.
  EXPECT_EQ(slider.value(), 0) << "a page stops at the start";
}

TEST_F(TrackbarTest, HeldKeyRepeatsWithoutEndingUntilReleased) {
  QTest::keyPress(&slider, Qt::Key_PageDown);
  const int afterFirstStep = slider.value();
  // Holding a key repeats it as released-and-pressed pairs marked as repeats.
  QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(&slider, &repeatedRelease);
  QTest::keyPress(&slider, Qt::Key_PageDown);
  EXPECT_GT(slider.value(), afterFirstStep);
  EXPECT_EQ(ends.size(), 0);
  QTest::keyRelease(&slider, Qt::Key_PageDown);
  EXPECT_EQ(ends.size(), 1);
}

TEST_F(TrackbarTest, OtherKeysAndValuesSetByCodeDoNotEnd) {
  QTest::keyClick(&slider, Qt::Key_A);
  QTest::keyClick(&slider, Qt::Key_Return);
  slider.setValue(37);
  EXPECT_EQ(ends.size(), 0);
  EXPECT_EQ(slider.value(), 37);
}

TEST_F(TrackbarTest, AWheelStepThatMovesTheThumbEnds) {
  auto wheel = [this](int delta) {
    QWheelEvent event(QPointF(Middle(200)), slider.mapToGlobal(QPointF(Middle(200))), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &event);
  };
  wheel(120);
  EXPECT_GT(slider.value(), 0);
  EXPECT_EQ(ends.size(), 1);
  wheel(-120);
  // Only the first of these two -120 notches moves the value back to 0, so the count rises by one,
  // not two.
  wheel(-120);  // already at 0: nothing moves, nothing ends
  EXPECT_EQ(slider.value(), 0);
  EXPECT_EQ(ends.size(), 2);
}

TEST_F(TrackbarTest, OtherMouseButtonsDoNotEnd) {
  QTest::mouseClick(&slider, Qt::RightButton, {}, Middle(300));
  EXPECT_EQ(ends.size(), 0);
}

}  // namespace
}  // namespace ostrel
