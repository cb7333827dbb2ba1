// A live trail through a zoomed picture: the longest step the scene allows decides which
// centres are joined, so that a zoom that moves the centres further apart on screen keeps
// the trail as the fitted picture draws it.
#include <gtest/gtest.h>

#include <cstdint>

#include "overlay/live_overlay.h"
#include "tests/overlay/overlay_fixture.h"

namespace ostrel {
namespace {

using testing::BoxCorners;
using testing::PointAt;
using testing::StoreBuilder;

constexpr QRgb kPen0 = 0xff0000u;

TEST(ZoomedTrail, TheLongestStepIsTheScenes) {
  // Two centres 250 pixels apart in a fitted 600 x 400 picture, on row 100; twice zoomed
  // around the picture's middle they are 500 pixels apart on screen, at x 50 and 550.
  const VideoRect fitted{0, 0, 600, 400};
  const VideoRect zoomed{-300, -200, 1200, 800};
  const QSize client(600, 400);
  TrajectorySample older;
  TrajectorySample current;
  older.centre = PointAt(fitted, 175, 150);
  current.centre = PointAt(fitted, 425, 150);
  for (std::size_t i = 0; i < 4; ++i) {
    const PixelPoint corner = BoxCorners(420, 145, 430, 155)[i];
    current.corners[i] = PointAt(fitted, corner.x, corner.y);
  }
  StoreBuilder builder(1);
  builder.Show(0, builder.Trajectory(0, {older, current}), 1);
  const TrackStore store = builder.Build(0);

  struct Case {
    const char* name;
    VideoRect rect;
    std::int64_t longestStepSquared;
    QPoint between;  // halfway between the two centres on screen
    bool joined;
  };
  const Case cases[] = {
      {"fitted, within the usual step", fitted, kLongestTrailStepSquared, {300, 150}, true},
      {"zoomed, beyond the usual step", zoomed, kLongestTrailStepSquared, {300, 100}, false},
      {"zoomed, with the step zoomed as well", zoomed, 800 * 800, {300, 100}, true},
  };
  for (const Case& c : cases) {
    auto overlay = CreateOverlayResources(client);
    RedrawOverlays(*overlay, OverlayScene{store, c.rect, {}, c.longestStepSquared}, true);
    const QImage mask = Surface(*overlay);
    EXPECT_EQ(testing::Rgb(mask, c.between.x(), c.between.y()) == kPen0, c.joined) << c.name;
  }
}

}  // namespace
}  // namespace ostrel
