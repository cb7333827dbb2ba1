#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

#include "overlay/overlay_options.h"
#include "overlay/overlay_pens.h"
#include "overlay/pixel_shapes.h"
#include "overlay/video_rect.h"

namespace ostrel {

// The run of frameTrajectoryList entries the last trajectory layer drew, and the picture
// rectangle it drew them through. It refers into the TrackStore by position: forget it
// whenever the store is emptied or reloaded. drawnCount 0 means nothing is remembered.
struct DrawnTrajectoryList {
  std::int32_t first = 0;
  std::int32_t drawnCount = 0;
  VideoRect videoRect;

  bool operator==(const DrawnTrajectoryList&) const = default;
};

// The frame whose overlay a redraw drew, as it drew it: the slot, whether its trajectories
// were drawn, the picture rectangle and the drawing options. Slot -1: nothing drawn since the
// overlay was made or last forgotten.
struct OverlayFrame {
  std::int32_t slot = -1;
  bool inSync = false;
  VideoRect videoRect;
  OverlayOptions options = {};

  bool operator==(const OverlayFrame&) const = default;
};

// Everything the live overlay keeps between redraws. One lives in the main window's state.
//
// The overlay as the window shows it is an exclusive-or mask the size of the client area,
// Format_RGB32, whose colour bits all start at zero (opaque black). The picture on screen is
// the video frame exclusive-or the mask, so an all-zero mask shows the frame unchanged and
// drawing anything twice gives the mask back exactly.
//
// A redraw never draws into the mask itself. The mask is `maskImage` (what lies under the
// overlay: nothing, unless somebody draws into it directly) combined with the two layers a
// redraw keeps here: the point layer as the rows of its white pixels (`pointSpans`, each
// pixel once) and the trajectory layer as the spans its exclusive-or pens invert
// (`trajectorySpans`), both in order of rows. Taking a layer away is forgetting its spans,
// which does to the mask what drawing the layer again would. Showing and blending combine the
// spans where they are wanted, so a redraw never touches a picture the size of the client
// area.
struct OverlayState {
  OverlayPens pens;
  QImage maskImage;
  std::vector<PixelSpan> pointSpans;
  bool hasPointLayer = false;  // from the first point-layer drawing with a current frame
  std::vector<ColourSpan> trajectorySpans;
  DrawnTrajectoryList drawn;
  OverlayFrame shown;
};

// Inverts the overlay's point and trajectory spans in `picture` (32 bits a pixel), whose
// top-left pixel lies at `origin` in the client area, as far as `area` (in the picture's
// coordinates) reaches: combining it into a picture that holds it takes it away.
void CombineOverlay(QImage& picture, const QRect& area, const OverlayState& overlay, QPoint origin);
// The mask.
QImage Surface(const OverlayState& overlay);
// The point layer as a picture, white on black; null before the first point-layer drawing.
QImage PointLayer(const OverlayState& overlay);

// Creates the pens and an empty overlay for a client area of `clientArea`.
std::unique_ptr<OverlayState> CreateOverlayResources(QSize clientArea);
// Releases the pens, the point layer and the overlay; does nothing when already released.
void DeleteOverlayResources(std::unique_ptr<OverlayState>& overlay);

// Forgets what was drawn: the mask is cleared, the point layer dropped and the remembered
// trajectories forgotten, none of them drawn. Call it whenever the TrackStore is emptied or
// reloaded: the remembered run must never be drawn from entries that changed under it.
void ForgetOverlay(OverlayState& overlay);

// The client area changed size: the overlay is forgotten and the mask made anew at the new
// size; the next point-layer drawing makes the layer at that size.
void ResizeOverlay(OverlayState& overlay, QSize clientArea);

// A mask of `size` with nothing drawn.
QImage MakeClearSurface(QSize size);

}  // namespace ostrel
