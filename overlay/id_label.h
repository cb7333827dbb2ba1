#pragma once

#include <cstdint>

#include "overlay/pixel_canvas.h"
#include "overlay/video_rect.h"
#include "track/track_store.h"

namespace ostrel {

// Draws `id` in the digit font, in the pen's colour and `scale` times its size, just above
// the topmost corner of `sample`'s box through `videoRect` (the leftmost of equally high
// ones), beginning at that corner's column and clear of the box's pen.
void DrawIdLabel(PixelCanvas& canvas, std::int32_t id, const TrajectorySample& sample,
                 const VideoRect& videoRect, std::int32_t scale);

}  // namespace ostrel
