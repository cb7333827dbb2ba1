#pragma once

#include <string>

#include "overlay/overlay_pick.h"
#include "track/clock_ms.h"
#include "track/track_store.h"

namespace ostrel {

// A recording-clock time of day as h:mm:ss.mmm, with a minus before a time before midnight.
std::string ClockTimeText(ClockMs time);

// What the viewer tells about a picked box or point of the store's current frame, a line for
// each fact: for a box its trajectory's id and kind, the sample's score and the trajectory's
// mean score, with the sample's frame and clock time; for a point the frame and clock time and the
// point's position in the picture (x from the left, y from the bottom, 0 to 1). Empty when the pick
// no longer names anything in the store.
std::string PickDetailsText(const TrackStore& store, const OverlayPick& pick);

}  // namespace ostrel
