/*
 * Writes a trajectory's id in the digit font just above its box. The label is placed at the corner
 * highest in the window, with the leftmost one taken on ties.
 */
#include "overlay/id_label.h"

#include <limits>
#include <string>
#include <vector>

#include "overlay/digit_font.h"
#include "overlay/picture_mapping.h"

namespace ostrel {
namespace {

// Corners are compared after mapping to window pixels, with the smaller y first and then the
// smaller x.
PixelPoint TopLeftMostCorner(const TrajectorySample& sample, const VideoRect& videoRect) {
  PixelPoint best = MapToWindow(sample.corners[0], videoRect);
  for (int corner = 1; corner < 4; ++corner) {
    const PixelPoint point = MapToWindow(sample.corners[corner], videoRect);
    if (point.y < best.y || (point.y == best.y && point.x < best.x)) best = point;
  }
  return best;
}

}  // namespace

void DrawIdLabel(PixelCanvas& canvas, std::int32_t id, const TrajectorySample& sample,
                 const VideoRect& videoRect, std::int32_t scale) {
  const PixelPoint corner = TopLeftMostCorner(sample, videoRect);
  // One blank block row between the label and the box's top edge.
  const std::int64_t top = std::int64_t{corner.y} - std::int64_t{kGlyphHeight + 1} * scale;
  // A label whose top falls below the 32-bit range is not drawn; a negative id gets its '-' glyph
  // from to_string.
  if (top < std::numeric_limits<std::int32_t>::min()) return;
  std::vector<PixelSpan> spans;
  // The spans are cut to the canvas area.
  AppendDigitTextSpans(std::to_string(id), {corner.x, static_cast<std::int32_t>(top)}, scale,
                       canvas.area(), spans);
  canvas.FillSpans(spans);
}

}  // namespace ostrel
