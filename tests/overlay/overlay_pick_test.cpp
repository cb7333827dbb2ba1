// Which box or point of the current frame lies under a pixel: inside a box or near its edge,
// within a point's disc, the nearest centre first, only what the overlay shows, and through a
// zoomed picture rectangle as through the fitted one.
#include "overlay/overlay_pick.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/overlay/overlay_fixture.h"

namespace ostrel {
namespace {

using testing::BoxCorners;
using testing::PointAt;
using testing::SampleAtPixel;
using testing::StoreBuilder;

// A 400 x 300 picture at (20, 10) of the client area, shown zoomed twice around the same
// objects in the second rectangle (its left and top before the client area's).
const VideoRect kFitted{20, 10, 400, 300};
const VideoRect kZoomed{-180, -140, 800, 600};

// Picture pixels (fitted, relative to the picture) of the frame's objects.
struct Scene {
  // A large box (40, 40)-(200, 160) with a small one (100, 80)-(140, 120) inside it, a
  // diamond around (300, 100), and a point at (120, 100) inside the small box and another
  // alone at (300, 240). A box around (398, 200) has its centre too near the edge to be
  // shown, as has a point at (2, 150).
  TrackStore store;
  std::int32_t large = -1;
  std::int32_t small = -1;
  std::int32_t diamond = -1;
  std::int32_t hidden = -1;
};

Scene MakeScene() {
  const VideoRect picture{0, 0, kFitted.width, kFitted.height};
  StoreBuilder builder(2);
  builder.Points(
      1, {PointAt(picture, 120, 100), PointAt(picture, 300, 240), PointAt(picture, 2, 150)});
  Scene scene;
  const auto box = [&](int x, int y, std::array<PixelPoint, 4> corners) {
    const std::int32_t index = builder.Trajectory(0, {SampleAtPixel(picture, x, y, corners)});
    builder.Show(1, index, 0);
    return index;
  };
  scene.large = box(120, 100, BoxCorners(40, 40, 200, 160));
  scene.small = box(120, 100, BoxCorners(100, 80, 140, 120));
  scene.diamond = box(300, 100, {PixelPoint{300, 60}, {340, 100}, {300, 140}, {260, 100}});
  scene.hidden = box(398, 200, BoxCorners(380, 180, 410, 220));
  scene.store = builder.Build(1);
  return scene;
}

// The client-area pixel of a fitted picture pixel shown through `rect`.
PixelPoint Through(const VideoRect& rect, int x, int y) {
  return MapToWindow(PointAt({0, 0, kFitted.width, kFitted.height}, x, y), rect);
}

TEST(OverlayPick, TheNearestShownBoxOrPointUnderAPixel) {
  const Scene scene = MakeScene();
  const OverlayPick large{OverlayPick::Kind::Box, scene.large, 0, -1};
  const OverlayPick small{OverlayPick::Kind::Box, scene.small, 0, -1};
  const OverlayPick diamond{OverlayPick::Kind::Box, scene.diamond, 0, -1};
  const OverlayPick firstPoint{OverlayPick::Kind::Point, -1, -1, 0};
  const OverlayPick lonePoint{OverlayPick::Kind::Point, -1, -1, 1};
  struct Case {
    const char* what;
    int x;  // fitted picture pixel
    int y;
    std::optional<OverlayPick> picked;
    // The reach is in screen pixels: twice zoomed, the cases that depend on it differ.
    bool zoomedToo = true;
  };
  const Case cases[] = {
      {"on the point in the small box", 120, 100, firstPoint},
      {"within the point's disc, nearer it than the box's edge", 124, 103, firstPoint, false},
      {"inside the small box, near its edge", 135, 115, small},
      {"inside the large box only", 60, 60, large},
      {"just outside the large box's left edge", 37, 100, large, false},
      {"too far outside the large box", 34, 100, std::nullopt, false},
      {"below the large box, within reach", 100, 164, large, false},
      {"inside the diamond", 310, 105, diamond},
      {"outside a corner of the diamond's bounds", 265, 65, std::nullopt},
      {"on the lone point", 301, 241, lonePoint},
      {"beside the lone point, beyond its disc", 307, 240, std::nullopt},
      {"the box whose centre is too near the edge", 390, 200, std::nullopt},
      {"the point too near the edge", 2, 150, std::nullopt},
      {"nowhere near anything", 250, 280, std::nullopt},
  };
  for (const VideoRect& rect : {kFitted, kZoomed}) {
    for (const Case& c : cases) {
      if (rect == kZoomed && !c.zoomedToo) continue;
      const std::optional<OverlayPick> picked =
          PickOverlayAt({scene.store, rect}, Through(rect, c.x, c.y), {});
      EXPECT_EQ(picked, c.picked) << c.what << (rect == kZoomed ? " (zoomed)" : "");
    }
  }
  // Twice as large, the reach covers half as much of the picture.
  EXPECT_EQ(PickOverlayAt({scene.store, kZoomed}, Through(kZoomed, 202, 100), {}), large);
  EXPECT_EQ(PickOverlayAt({scene.store, kZoomed}, Through(kZoomed, 203, 100), {}), std::nullopt);
}

TEST(OverlayPick, OnlyTheLayersShownAndOnlyWithACurrentFrame) {
  Scene scene = MakeScene();
  const PixelPoint onPoint = Through(kFitted, 120, 100);
  const OverlayPick small{OverlayPick::Kind::Box, scene.small, 0, -1};
  EXPECT_EQ(PickOverlayAt({scene.store, kFitted}, onPoint, {false, true}), small)
      << "without the points, the box around the point";
  EXPECT_EQ(PickOverlayAt({scene.store, kFitted}, Through(kFitted, 135, 115), {true, false}),
            std::nullopt)
      << "without the boxes, nothing inside them";
  EXPECT_EQ(PickOverlayAt({scene.store, kFitted}, onPoint, {false, false}), std::nullopt);

  for (const std::int32_t slot : {-1, 0, 2}) {
    scene.store.CurrentSlot = slot;
    EXPECT_EQ(PickOverlayAt({scene.store, kFitted}, onPoint, {}), std::nullopt) << slot;
  }
}

}  // namespace
}  // namespace ostrel
