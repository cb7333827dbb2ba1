#include "overlay/overlay_show.h"

#include <optional>

#include "overlay/overlay_mask.h"
#include "overlay/painter_target.h"

namespace ostrel {

void ShowOverlay(QPainter& painter, const QRect& area, const OverlayState& overlay, QPoint origin) {
  const std::optional<PainterTarget> target = FindPainterTarget(painter);
  if (!target) {
    ApplyOverlayMask(painter, area, Surface(overlay), origin);
    return;
  }
  ForEachPaintablePart(*target, area, origin, [&](const QRect& part, QPoint toPicture) {
    CombineOverlay(*target->picture, part.translated(toPicture), overlay, -toPicture);
  });
}

}  // namespace ostrel
