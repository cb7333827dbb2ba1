#include "viewer/picture_zoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "overlay/trail_limits.h"

namespace ostrel {
namespace {

// One notch of the wheel zooms by this much.
constexpr double kWheelStep = 1.25;
constexpr double kWheelNotch = 120.0;

std::int32_t SaturatedPixel(double value) {
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(RoundHalfAwayFromZero(std::clamp(value, kLow, kHigh)));
}

double HeldFactor(double factor) {
  if (std::isnan(factor)) return kFitZoomFactor;
  return std::clamp(factor, kFitZoomFactor, kLargestZoomFactor);
}

// Where an edge goes so that the pixel at `anchor`, `fraction` of the way across the old
// extent, is at the same fraction of `newExtent`; pixels are taken at their centres.
std::int32_t AnchoredEdge(std::int32_t anchor, double fraction, std::int32_t newExtent) {
  return SaturatedPixel(anchor + 0.5 - fraction * newExtent);
}

double FractionAcross(std::int32_t anchor, std::int32_t edge, std::int32_t extent) {
  if (extent <= 0) return 0.0;
  return (static_cast<double>(anchor) - edge + 0.5) / extent;
}

// The start of an extent `size` long that covers [fitStart, fitStart + fitSize), nearest
// to `start`.
std::int32_t CoveringStart(std::int32_t start, std::int32_t size, std::int32_t fitStart,
                           std::int32_t fitSize) {
  const std::int64_t lowest = std::int64_t{fitStart} + fitSize - size;
  if (lowest >= fitStart) return fitStart;  // no larger than the fitted place: it is the place
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(start, lowest, fitStart));
}

}  // namespace

PictureZoom FitZoom(const VideoRect& fit) { return PictureZoom{fit, kFitZoomFactor, fit}; }

VideoRect CoverFit(VideoRect shown, const VideoRect& fit) {
  shown.left = CoveringStart(shown.left, shown.width, fit.left, fit.width);
  shown.top = CoveringStart(shown.top, shown.height, fit.top, fit.height);
  return shown;
}

PictureZoom ZoomAround(const PictureZoom& zoom, double factor, PixelPoint anchor) {
  const double held = HeldFactor(factor);
  if (held == kFitZoomFactor) return FitZoom(zoom.fit);
  const VideoRect& old = zoom.shown;
  VideoRect shown;
  shown.width = std::max(zoom.fit.width, SaturatedPixel(zoom.fit.width * held));
  shown.height = std::max(zoom.fit.height, SaturatedPixel(zoom.fit.height * held));
  shown.left = AnchoredEdge(anchor.x, FractionAcross(anchor.x, old.left, old.width), shown.width);
  shown.top = AnchoredEdge(anchor.y, FractionAcross(anchor.y, old.top, old.height), shown.height);
  return PictureZoom{zoom.fit, held, CoverFit(shown, zoom.fit)};
}

PictureZoom PanZoom(const PictureZoom& zoom, std::int32_t dx, std::int32_t dy) {
  VideoRect shown = zoom.shown;
  shown.left = SaturatedPixel(static_cast<double>(shown.left) + dx);
  shown.top = SaturatedPixel(static_cast<double>(shown.top) + dy);
  return PictureZoom{zoom.fit, zoom.factor, CoverFit(shown, zoom.fit)};
}

double WheelZoomFactor(double factor, int angleDelta) {
  return HeldFactor(factor * std::pow(kWheelStep, angleDelta / kWheelNotch));
}

std::int64_t LongestTrailStepSquared(double factor) {
  const double fitted = std::sqrt(static_cast<double>(kLongestTrailStepSquared));
  const std::int64_t longest = RoundHalfAwayFromZero(fitted * HeldFactor(factor));
  return longest * longest;
}

}  // namespace ostrel
