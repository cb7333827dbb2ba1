// The zoom arithmetic: the picture pixel under the cursor stays there, the factor is held
// between the fitted size and 16 times, the zoomed picture always covers its fitted place,
// and the trail's longest step grows with the zoom.
#include "viewer/picture_zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "overlay/trail_limits.h"

namespace ostrel {
namespace {

// Left 87, top 10, 826 by 620 pixels, so the last pixel column is x 912 and the last row is y 629;
// the corner anchors below use these.
const VideoRect kFit{87, 10, 826, 620};

// Where a pixel `fraction` of the way across an extent lies, its centre counted.
double PixelAt(double fraction, std::int32_t edge, std::int32_t extent) {
  // Inverse of FractionAt: with edge 87 and extent 826, fraction 0.5 gives 87 + 413 - 0.5 = 499.5.
  return edge + fraction * extent - 0.5;
}

// Measures to the pixel's centre, so pixel 87 at edge 87 gives 0.5 / 826 rather than 0.
double FractionAt(std::int32_t pixel, std::int32_t edge, std::int32_t extent) {
  return (pixel - edge + 0.5) / extent;
}

// True only when shown reaches past fit on all four sides; the right and bottom sums are taken in
// 64 bits, so a large left plus width cannot overflow.
bool Covers(const VideoRect& shown, const VideoRect& fit) {
  return shown.left <= fit.left && shown.top <= fit.top &&
         std::int64_t{shown.left} + shown.width >= std::int64_t{fit.left} + fit.width &&
         std::int64_t{shown.top} + shown.height >= std::int64_t{fit.top} + fit.height;
}

TEST(PictureZoom, FittedTheShownPictureIsItsPlace) {
  const PictureZoom fit = FitZoom(kFit);
  EXPECT_EQ(fit.shown, kFit);
  EXPECT_EQ(fit.factor, 1.0);
  EXPECT_FALSE(fit.Zoomed());
  // Nothing moves a fitted picture: not a pan, nor a zoom to the fitted size anywhere.
  EXPECT_EQ(PanZoom(fit, 50, -30), fit);
  EXPECT_EQ(ZoomAround(fit, 1.0, {300, 200}), fit);
  // Factor 0.25 is held at the fitted size, so it too returns the fitted zoom unchanged.
  EXPECT_EQ(ZoomAround(fit, 0.25, {300, 200}), fit);
}

// Two zooms in a row, each to an absolute factor and around its own anchor in window pixels.
struct AnchorCase {
  double firstFactor;
  PixelPoint firstAnchor;
  double secondFactor;
  PixelPoint secondAnchor;
};

TEST(PictureZoom, ThePicturePixelUnderTheAnchorStaysUnderIt) {
  const AnchorCase cases[] = {
      {2.0, {500, 320}, 4.0, {500, 320}},    // in twice at the same place
      {1.25, {87, 10}, 3.0, {912, 629}},     // the fitted corners
      {16.0, {300, 100}, 16.0, {700, 500}},  // the largest zoom, then a move of the anchor
      {3.0, {600, 300}, 7.5, {120, 590}},
      {4.0, {500, 320}, 2.0, {456, 310}},  // out again, far from the edges
  };
  for (const AnchorCase& c : cases) {
    const PictureZoom first = ZoomAround(FitZoom(kFit), c.firstFactor, c.firstAnchor);
    // Zooming in from the fitted size never needs the picture moved to cover its place.
    for (const auto& [anchor, edge, extent, newEdge, newExtent] :
         {std::tuple{c.firstAnchor.x, kFit.left, kFit.width, first.shown.left, first.shown.width},
          std::tuple{c.firstAnchor.y, kFit.top, kFit.height, first.shown.top,
                     first.shown.height}}) {
      // Example: anchor x 500 lies at fraction 413.5 / 826 of the fit. At factor 2 the width is
      // 1652, so the left edge must be near 500.5 - 827 = -326.5 for the same fraction to land
      // within half a pixel of 500.
      const double fraction = FractionAt(anchor, edge, extent);
      EXPECT_NEAR(PixelAt(fraction, newEdge, newExtent), anchor, 0.5)
          << "first zoom to " << c.firstFactor;
    }
    EXPECT_EQ(first.factor, c.firstFactor);
    // The zoomed size may differ from the exact product by up to half a pixel.
    EXPECT_NEAR(first.shown.width, kFit.width * c.firstFactor, 0.5);
    EXPECT_NEAR(first.shown.height, kFit.height * c.firstFactor, 0.5);

    const PictureZoom second = ZoomAround(first, c.secondFactor, c.secondAnchor);
    // The second zoom starts from a picture that has already moved, so coverage is checked first.
    // The cases keep the anchors where no push is needed, so the anchor check still holds.
    ASSERT_TRUE(Covers(second.shown, kFit));
    const double fx = FractionAt(c.secondAnchor.x, first.shown.left, first.shown.width);
    const double fy = FractionAt(c.secondAnchor.y, first.shown.top, first.shown.height);
    EXPECT_NEAR(PixelAt(fx, second.shown.left, second.shown.width), c.secondAnchor.x, 0.5)
        << "second zoom to " << c.secondFactor;
    EXPECT_NEAR(PixelAt(fy, second.shown.top, second.shown.height), c.secondAnchor.y, 0.5);
  }
}

TEST(PictureZoom, TheFactorIsHeldBetweenTheFittedSizeAndSixteenTimes) {
  struct Case {
    double asked;
    double held;
  };
  // Every case starts at factor 2, so a fall back to the fitted size is a real change.
  const PictureZoom start = ZoomAround(FitZoom(kFit), 2.0, {400, 300});
  for (const Case& c : {Case{0.5, 1.0}, Case{1.0, 1.0}, Case{16.0, 16.0}, Case{40.0, 16.0},
                        Case{std::numeric_limits<double>::infinity(), 16.0},
                        Case{std::numeric_limits<double>::quiet_NaN(), 1.0}}) {
    const PictureZoom zoom = ZoomAround(start, c.asked, {400, 300});
    EXPECT_EQ(zoom.factor, c.held) << "asked " << c.asked;
    EXPECT_TRUE(Covers(zoom.shown, kFit));
    // Any factor held at 1, NaN included, must give the fitted zoom exactly, rectangle and all.
    if (c.held == 1.0) {
      EXPECT_EQ(zoom, FitZoom(kFit)) << "back to the fitted place exactly";
    }
  }
  // At 16 times the width is exactly 826 * 16 = 13216, with no rounding.
  EXPECT_EQ(ZoomAround(start, 16.0, {400, 300}).shown.width, kFit.width * 16);

  struct Wheel {
    double factor;
    int angleDelta;
    double expected;
  };
  // Each 120 units of wheel turn multiply the factor by 1.25, or divide it when negative; 60 units
  // multiply by its square root. The result is held within 1..16. For example, 2.0 turned 240
  // gives 2 * 1.25 * 1.25 = 3.125, and 15 turned 120 would give 18.75 and is held at 16.
  for (const Wheel& w :
       {Wheel{1.0, 120, 1.25}, Wheel{1.25, -120, 1.0}, Wheel{1.0, -120, 1.0},
        Wheel{2.0, 240, 3.125}, Wheel{1.0, 60, std::sqrt(1.25)}, Wheel{15.0, 120, 16.0},
        Wheel{1.0, 120 * 100, 16.0}, Wheel{16.0, -120 * 100, 1.0}, Wheel{4.0, 0, 4.0}}) {
    EXPECT_NEAR(WheelZoomFactor(w.factor, w.angleDelta), w.expected, 1e-12)
        << w.factor << " turned by " << w.angleDelta;
  }
}

TEST(PictureZoom, ThePictureAlwaysCoversItsFittedPlace) {
  const PictureZoom zoom = ZoomAround(FitZoom(kFit), 4.0, {500, 300});
  // The smallest left and top that still cover the fit. At factor 4 the width is 3304, so
  // rightmost = 87 + 826 - 3304 = -2391.
  const std::int32_t rightmost = kFit.left + kFit.width - zoom.shown.width;
  const std::int32_t lowest = kFit.top + kFit.height - zoom.shown.height;
  struct Pan {
    std::int32_t dx;
    std::int32_t dy;
    std::int32_t left;
    std::int32_t top;
  };
  const VideoRect& at = zoom.shown;
  for (const Pan& p :
       {Pan{10, -20, at.left + 10, at.top - 20}, Pan{0, 0, at.left, at.top},
        Pan{100000, 100000, kFit.left, kFit.top}, Pan{-100000, -100000, rightmost, lowest},
        Pan{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
            kFit.left, lowest}}) {
    const PictureZoom panned = PanZoom(zoom, p.dx, p.dy);
    EXPECT_EQ(panned.shown.left, p.left) << p.dx << "," << p.dy;
    EXPECT_EQ(panned.shown.top, p.top) << p.dx << "," << p.dy;
    EXPECT_EQ(panned.shown.width, zoom.shown.width);
    EXPECT_EQ(panned.factor, zoom.factor);
    EXPECT_EQ(panned.fit, kFit);
  }

  // Zooming out near an edge moves the picture back over its place.
  const PictureZoom atCorner = PanZoom(zoom, -100000, -100000);
  // Zooming from 4 to 2 around x 92 would leave the left near -1149, ending at 503, short of 913.
  // So the picture is pushed until its right and bottom edges meet the fit's.
  const PictureZoom out = ZoomAround(atCorner, 2.0, {kFit.left + 5, kFit.top + 5});
  EXPECT_TRUE(Covers(out.shown, kFit));
  EXPECT_EQ(out.shown.left + out.shown.width, kFit.left + kFit.width);
  EXPECT_EQ(out.shown.top + out.shown.height, kFit.top + kFit.height);

  struct Cover {
    VideoRect shown;
    VideoRect covered;
  };
  const VideoRect fit{10, 20, 100, 50};
  // A rectangle that already covers stays put. One whose left or top lies inside the fit moves out
  // to the fit's edge. One too far out moves in until its far edges meet the fit's: -500 becomes
  // 10 + 100 - 200 = -90, and -500 becomes 20 + 50 - 100 = -30.
  for (const Cover& c : {Cover{{-50, -10, 200, 100}, {-50, -10, 200, 100}},
                         Cover{{30, 40, 200, 100}, {10, 20, 200, 100}},
                         Cover{{-500, -500, 200, 100}, {-90, -30, 200, 100}},
                         Cover{{-7, 99, 100, 50}, {10, 20, 100, 50}}}) {
    EXPECT_EQ(CoverFit(c.shown, fit), c.covered)
        << c.shown.left << "," << c.shown.top << " " << c.shown.width << "x" << c.shown.height;
  }
}

TEST(PictureZoom, TheLongestTrailStepGrowsWithTheZoom) {
  struct Case {
    double factor;
    std::int64_t squared;
  };
  // Above factor 1 the squared step follows 400 pixels per unit of factor: 500 at 1.25, 800 at 2,
  // 6400 at 16. It is held at 6400 beyond 16, and at or below 1 it stays kLongestTrailStepSquared.
  for (const Case& c : {Case{1.0, kLongestTrailStepSquared}, Case{0.5, kLongestTrailStepSquared},
                        Case{2.0, 800 * 800}, Case{1.25, 500 * 500}, Case{16.0, 6400 * 6400},
                        Case{100.0, 6400 * 6400}}) {
    EXPECT_EQ(LongestTrailStepSquared(c.factor), c.squared) << c.factor;
  }
}

}  // namespace
}  // namespace ostrel
