/*
 * Wraps the viewer's overlay drawing for decoded pictures, choosing per draw between a fresh
 * snapshot layer and the carried-over live exclusive-or mask.
 */
#include "overlay/frame_overlay.h"

#include <utility>

#include "overlay/live_overlay.h"
#include "overlay/snapshot_drawing.h"
#include "overlay/yuv_layer_blend.h"

namespace ostrel {

// Snapshot gets a plain ARGB32 image that Draw refills each time; live starts from a clear
// surface, the empty mask.
FrameOverlay::FrameOverlay(OverlayStyle style, QSize pictureSize, OverlayOptions options)
    : style_(style),
      size_(pictureSize),
      options_(std::move(options)),
      overlay_(CreateOverlayResources(pictureSize)),
      layer_(style == OverlayStyle::Snapshot ? QImage(pictureSize, QImage::Format_ARGB32)
                                             : MakeClearSurface(pictureSize)) {}

void FrameOverlay::Draw(const YuvPicture& picture, const TrackStore& store, bool inSync) {
  const OverlayScene scene{store, {0, 0, size_.width(), size_.height()}, options_};
  if (style_ == OverlayStyle::Snapshot) {
    // Clearing first keeps the last picture's strokes out of this one.
    layer_.fill(Qt::transparent);
    DrawSnapshotOverlay(layer_, scene, overlay_->pens);
    BlendLayerIntoYuv(layer_, LayerBlend::Cover, picture);
    return;
  }
  // The layer is the mask: the last picture's overlay comes out of it as this one's goes in.
  CombineOverlay(layer_, layer_.rect(), *overlay_, QPoint(0, 0));
  // The redraw must sit between the two combines, or the old overlay would stay in the mask.
  RedrawOverlays(*overlay_, scene, inSync);
  CombineOverlay(layer_, layer_.rect(), *overlay_, QPoint(0, 0));
  BlendLayerIntoYuv(layer_, LayerBlend::Xor, picture);
}

}  // namespace ostrel
