#pragma once

#include <cstdint>
#include <optional>

#include "overlay/trail_limits.h"

namespace ostrel {

// How trajectories get their colour: the pen of their kind, or a colour of their own that
// tells neighbouring trajectories apart.
enum class OverlayColouring { ByKind, ById };

// A trail reach that takes in every earlier sample of the trajectory.
inline constexpr std::int32_t kWholeTrail = -1;

// What the overlay draws and how, as the user chose it. The defaults are the drawing as it
// has always been; every drawing (live, snapshot, render) takes them unless told otherwise.
struct OverlayOptions {
  bool points = true;
  bool trails = true;
  bool boxes = true;
  bool ids = false;  // a small label with the trajectory's id by each box
  // Samples a trail reaches back beyond the current one, or kWholeTrail.
  std::int32_t trailReach = kTrailReach;
  // Pens and discs are this many times their usual size: 1, 2 or 4.
  std::int32_t lineScale = 1;
  OverlayColouring colouring = OverlayColouring::ByKind;
  // A trajectory (its index in the store) whose whole path is drawn until cleared.
  std::optional<std::int32_t> followed;

  bool operator==(const OverlayOptions&) const = default;
};

// The earliest sample a trail from `sample` may reach back to under `trailReach`; a negative
// reach is taken as kWholeTrail.
inline std::int32_t OldestTrailSample(std::int32_t sample, std::int32_t trailReach) {
  if (trailReach < 0 || trailReach >= sample) return 0;
  return sample - trailReach;
}

}  // namespace ostrel
