/*
 * Keeps the live overlay's state and combines it into pictures. CombineOverlay inverts the point
 * spans in white and the trajectory spans in their own bits, within the rectangle shared by the
 * area, the picture and the mask. Surface applies this to a copy of maskImage, and PointLayer
 * paints the point spans opaque on black. ForgetOverlay and ResizeOverlay clear the spans and the
 * remembered frames, so nothing is combined from stale data.
 */
#include "overlay/overlay_state.h"

#include <algorithm>

namespace ostrel {
namespace {

// The spans of `spans` (in order of rows) on the rows of `inMask`, cut to its columns, each
// inverted with bits(span) at `toPicture`.
template <typename Span, typename Bits>
void CombineSpans(QImage& picture, QPoint toPicture, const std::vector<Span>& spans,
                  const QRect& inMask, Bits bits) {
  const qsizetype stride = picture.bytesPerLine();
  // origin is the picture byte that the mask's (0,0) falls on, so a span's mask row and column add
  // straight onto it.
  uchar* const origin = picture.bits() + toPicture.y() * stride + toPicture.x() * qsizetype{4};
  // Spans are sorted by row, so a binary search reaches the first row of inMask, and the loop
  // stops past its bottom.
  auto span = std::lower_bound(spans.begin(), spans.end(), inMask.top(),
                               [](const Span& s, int y) { return s.y < y; });
  for (; span != spans.end() && span->y <= inMask.bottom(); ++span) {
    const int left = std::max(span->left, inMask.left());
    const int right = std::min(span->right, inMask.right());
    auto* pixel = reinterpret_cast<std::uint32_t*>(origin + span->y * stride) + left;
    const std::uint32_t colour = bits(*span);
    // Both span ends are inclusive: left 3 and right 5 invert three pixels.
    for (int x = left; x <= right; ++x) *pixel++ ^= colour;
  }
}

}  // namespace

QImage MakeClearSurface(QSize size) {
  QImage surface(size, QImage::Format_RGB32);
  surface.fill(QColor(0, 0, 0));
  return surface;
}

std::unique_ptr<OverlayState> CreateOverlayResources(QSize clientArea) {
  auto overlay = std::make_unique<OverlayState>();
  overlay->pens = MakeOverlayPens();
  overlay->maskImage = MakeClearSurface(clientArea);
  return overlay;
}

void DeleteOverlayResources(std::unique_ptr<OverlayState>& overlay) { overlay.reset(); }

void ForgetOverlay(OverlayState& overlay) {
  overlay.maskImage.fill(QColor(0, 0, 0));
  overlay.pointSpans.clear();
  overlay.hasPointLayer = false;
  overlay.trajectorySpans.clear();
  overlay.drawn = {};
  overlay.shown = {};
}

void CombineOverlay(QImage& picture, const QRect& area, const OverlayState& overlay,
                    QPoint origin) {
  const QRect inMask =
      area.translated(origin) & picture.rect().translated(origin) & overlay.maskImage.rect();
  // The loop writes 32-bit pixels, so a picture of another depth is left as it is.
  if (inMask.isEmpty() || picture.depth() != 32) return;
  // Only the colour bits are inverted and the alpha byte stays, so an RGB32 picture stays opaque.
  const std::uint32_t white = overlay.pens.whiteBrush.rgb() & 0x00FFFFFFu;
  CombineSpans(picture, -origin, overlay.pointSpans, inMask,
               [white](const PixelSpan&) { return white; });
  CombineSpans(picture, -origin, overlay.trajectorySpans, inMask,
               [](const ColourSpan& span) { return span.bits; });
}

QImage Surface(const OverlayState& overlay) {
  QImage mask = overlay.maskImage.copy();
  CombineOverlay(mask, mask.rect(), overlay, QPoint(0, 0));
  return mask;
}

QImage PointLayer(const OverlayState& overlay) {
  if (!overlay.hasPointLayer) return {};
  QImage layer = MakeClearSurface(overlay.maskImage.size());
  const QRgb white = overlay.pens.whiteBrush.rgb();
  for (const PixelSpan& span : overlay.pointSpans) {
    std::fill_n(reinterpret_cast<QRgb*>(layer.scanLine(span.y)) + span.left,
                span.right - span.left + 1, white);
  }
  return layer;
}

void ResizeOverlay(OverlayState& overlay, QSize clientArea) {
  // The new image is not filled here; ForgetOverlay clears it to black.
  overlay.maskImage = QImage(clientArea, QImage::Format_RGB32);
  ForgetOverlay(overlay);
}

}  // namespace ostrel
