#pragma once

#include <cstdint>

#include "overlay/overlay_options.h"
#include "overlay/video_rect.h"
#include "track/track_store.h"

namespace ostrel {

// What an overlay drawing reads: the tracking data with its CurrentSlot, where the picture
// is shown, and what to draw of it. The store belongs to the window's state; the scene only
// borrows it.
struct OverlayScene {
  const TrackStore& store;
  VideoRect videoRect;
  OverlayOptions options = {};
  // Live trail centres further apart than this (squared, in videoRect's pixels) are not
  // joined; a zoomed picture's is larger, so that the trail keeps the same steps.
  std::int64_t longestTrailStepSquared = kLongestTrailStepSquared;
};

}  // namespace ostrel
