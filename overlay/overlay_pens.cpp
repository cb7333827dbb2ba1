/*
 * Builds the overlay's fixed pens, widens them for a line scale, and makes the per-id pens from
 * the id palette at the same base width.
 */
#include "overlay/overlay_pens.h"

#include "overlay/id_palette.h"

namespace ostrel {

OverlayPens MakeOverlayPens() {
  const auto pen = [](int red, int green, int blue) {
    return Pen{QColor(red, green, blue), kOverlayPenWidth};
  };
  OverlayPens result;
  result.pens = {pen(255, 0, 0),   pen(255, 128, 128), pen(255, 128, 0), pen(128, 0, 255),
                 pen(255, 255, 0), pen(255, 0, 255),   pen(0, 255, 255)};
  result.whitePen = Pen{QColor(255, 255, 255), 1};
  result.whiteBrush = QColor(255, 255, 255);
  return result;
}

OverlayPens ScaledOverlayPens(const OverlayPens& pens, std::int32_t scale) {
  OverlayPens scaled = pens;
  // All seven pens and the white pen are widened: at scale 2 a width of 2 becomes 4 and the white
  // pen's 1 becomes 2.
  for (Pen& pen : scaled.pens) pen.width *= scale;
  scaled.whitePen.width *= scale;
  return scaled;
}

Pen IdPen(std::int32_t id, std::int32_t scale) {
  return Pen{IdColour(id), kOverlayPenWidth * scale};
}

}  // namespace ostrel
