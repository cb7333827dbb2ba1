#pragma once

#include <cstdint>

#include "overlay/overlay_scene.h"
#include "overlay/overlay_state.h"
#include "overlay/pixel_canvas.h"

namespace ostrel {

// Takes away the overlay of the last redraw and draws the current frame's as scene.options
// choose: its visible points as white discs whatever the sync, its trajectories (and a
// followed trajectory's path) only when `inSync` (the frame's clock lies near the playback
// time). Without a current frame nothing changes.
void RedrawOverlays(OverlayState& overlay, const OverlayScene& scene, bool inSync);

// One trajectory at one of its samples, as scene.options choose: the trail back through its
// earlier centres (its whole path when it is followed), the box of the current sample and its
// id label, with the pen of its kind or of its id from `pens` (already widened to the line
// scale); kinds other than 0, 1 and 2 keep the pen that is selected.
void DrawTrajectoryTrail(PixelCanvas& dc, const OverlayPens& pens, const OverlayScene& scene,
                         std::int32_t trajectory, std::int32_t sample);

// A sample's box through `videoRect`: from corner 0 through corners 1, 2 and 3 back to 0.
void DrawSampleBox(PixelCanvas& dc, const TrajectorySample& sample, const VideoRect& videoRect);

}  // namespace ostrel
