#pragma once

#include <cstdint>
#include <optional>

#include "overlay/overlay_scene.h"
#include "overlay/picture_mapping.h"

namespace ostrel {

// A click reaches a point whose disc centre lies this close, in client-area pixels (the disc
// itself has a radius of 4), and a box this close to one of its edges when outside it.
inline constexpr std::int32_t kPointPickRadius = 5;
inline constexpr std::int32_t kBoxPickReach = 4;

// Which of the overlay's layers are on screen, and so can be picked.
struct PickableLayers {
  bool points = true;
  bool boxes = true;
};

// What of the current frame's overlay lies under a pixel: a trajectory's box (the trajectory's
// index in the store and its sample in this frame) or a point (its index among the frame's).
struct OverlayPick {
  enum class Kind { Box, Point };
  Kind kind = Kind::Point;
  std::int32_t trajectory = -1;
  std::int32_t sample = -1;
  std::int32_t point = -1;

  bool operator==(const OverlayPick&) const = default;
};

// The box or point of the store's current frame shown under `at` (client area) through
// scene.videoRect, among those the overlay draws: visible points, and the boxes of samples
// whose centre is visible. A point is under `at` within its pick radius of its centre; a box
// when `at` lies inside its four corners or within reach of its edges. Of several, the one
// drawn nearest to `at` is taken: the point with the nearest centre or the box with the
// nearest edge (so that of nested boxes the inner one is found inside it), a point before a
// box at the same distance. Nothing without a current frame or with nothing there.
std::optional<OverlayPick> PickOverlayAt(const OverlayScene& scene, PixelPoint at,
                                         PickableLayers layers);

}  // namespace ostrel
