/*
 * Combines the overlay mask into a picture by exclusive-or, either through a painter made for a
 * QImage or through a painter that is already drawing.
 */
#include "overlay/overlay_mask.h"

namespace ostrel {

void ApplyOverlayMask(QImage& picture, const QImage& mask, QPoint origin) {
  if (picture.depth() != 32) picture.convertTo(QImage::Format_RGB32);
  QPainter painter(&picture);
  ApplyOverlayMask(painter, picture.rect(), mask, origin);
}

void ApplyOverlayMask(QPainter& painter, const QRect& area, const QImage& mask, QPoint origin) {
  // The caller's composition mode is put back, so later drawing with this painter is not
  // exclusive-or.
  const QPainter::CompositionMode mode = painter.compositionMode();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.drawImage(area.topLeft(), mask, QRect(origin + area.topLeft(), area.size()));
  painter.setCompositionMode(mode);
}

}  // namespace ostrel
