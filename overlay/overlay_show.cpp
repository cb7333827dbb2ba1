#include "overlay/overlay_show.h"

#include <QPaintEngine>
#include <QRegion>
#include <QTransform>
#include <optional>

#include "overlay/overlay_mask.h"

namespace ostrel {
namespace {

// The 32-bit picture a raster painter draws into, where the painter's pixels lie in it, and
// the part of it the painter may paint (a widget's pending update). There is one only when a
// pixel is a pixel: no scaling or turning, no clipping of the painter's own, one device pixel
// each.
struct PainterTarget {
  QImage* picture = nullptr;
  QPoint offset;  // painter coordinates plus offset give the picture's
  QRegion allowed;
};

std::optional<PainterTarget> FindPainterTarget(QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.hasClipping())
    return std::nullopt;
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return std::nullopt;
  auto* picture = static_cast<QImage*>(device);
  const QTransform transform = painter.deviceTransform();
  const auto dx = static_cast<int>(transform.dx());
  const auto dy = static_cast<int>(transform.dy());
  if (picture->depth() != 32 || picture->devicePixelRatio() != 1.0 ||
      transform.type() > QTransform::TxTranslate || dx != transform.dx() || dy != transform.dy()) {
    return std::nullopt;
  }
  // Without a clip of the system's, the painter may paint the whole picture.
  const QRegion clip = engine->systemClip();
  return PainterTarget{picture, QPoint(dx, dy),
                       clip.isEmpty() ? QRegion(picture->rect()) : clip & picture->rect()};
}

}  // namespace

void ShowOverlay(QPainter& painter, const QRect& area, const OverlayState& overlay, QPoint origin) {
  const std::optional<PainterTarget> target = FindPainterTarget(painter);
  if (!target) {
    ApplyOverlayMask(painter, area, Surface(overlay), origin);
    return;
  }
  // Each part of `area` the painter may paint, in the picture's coordinates; the client
  // area's pixel `origin` lies under the painter's (0, 0).
  for (const QRect& part : target->allowed& area.translated(target->offset)) {
    CombineOverlay(*target->picture, part, overlay, origin - target->offset);
  }
}

}  // namespace ostrel
