#pragma once

#include <cstdint>

#include "overlay/picture_mapping.h"
#include "overlay/video_rect.h"

namespace ostrel {

// The picture is shown from its fitted size up to this many times larger.
inline constexpr double kFitZoomFactor = 1.0;
inline constexpr double kLargestZoomFactor = 16.0;

// The picture zoomed within its fitted place. `fit` is where the whole picture is letterboxed
// in the client area, and stays its visible part at every zoom; `shown` is where the whole
// picture lies once it is `factor` times larger: it always covers `fit`, so its left and top
// may lie before the fitted ones (or before the client area's). At the fitted size the two
// are the same rectangle.
struct PictureZoom {
  VideoRect fit;
  double factor = kFitZoomFactor;
  VideoRect shown;

  bool Zoomed() const { return shown != fit; }
  bool operator==(const PictureZoom&) const = default;
};

// The whole picture in `fit`, not zoomed.
PictureZoom FitZoom(const VideoRect& fit);

// `factor` (held between the fitted size and the largest zoom) with the picture pixel at
// `anchor` (client area) left where it is, as far as the zoomed picture can still cover its
// fitted place.
PictureZoom ZoomAround(const PictureZoom& zoom, double factor, PixelPoint anchor);

// The zoomed picture moved by (dx, dy) pixels, no further than it still covers its fitted place.
PictureZoom PanZoom(const PictureZoom& zoom, std::int32_t dx, std::int32_t dy);

// Where a picture of `shown`'s size lies nearest to `shown` while covering `fit`.
VideoRect CoverFit(VideoRect shown, const VideoRect& fit);

// The factor after turning the wheel by `angleDelta` eighths of a degree from `factor`: each
// notch (120) away from the user zooms in by a quarter, each towards the user out by as much;
// the result is held between the fitted size and the largest zoom.
double WheelZoomFactor(double factor, int angleDelta);

// The longest step a live trail joins, squared, in the shown picture's pixels: the limit is
// meant in the fitted picture's pixels, so it grows with the zoom.
std::int64_t LongestTrailStepSquared(double factor);

}  // namespace ostrel
