#pragma once

#include <QRect>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "overlay/picture_mapping.h"

namespace ostrel {

// The pixel rules every overlay shape follows, so that the live overlay and the snapshots
// put their shapes on exactly the same pixels:
//
// - An ellipse given by (left, top, right, bottom) covers the pixels inside the rectangle
//   whose right column and bottom row are excluded: a pixel belongs to it when its centre
//   lies inside or on the ellipse inscribed in that rectangle.
// - A line's centre line runs from its start pixel up to, not including, its end pixel: one
//   pixel per step along the longer axis, the other coordinate rounded half away from zero.
//   A pen of width w paints, for every centre-line pixel, the w x w square whose top-left
//   pixel that is.

// One run of pixels in a row, both ends included.
struct PixelSpan {
  std::int32_t y = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;

  bool operator==(const PixelSpan&) const = default;
};

// A run of pixels in a row and the colour bits (0x00RRGGBB) a drawing inverts in each.
struct ColourSpan {
  std::int32_t y = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::uint32_t bits = 0;
};

// Calls visit(x, y) with the top-left pixel of each pen square of the line from `from` to `to`
// that can reach `clip`, in the order the line is drawn; neighbouring squares overlap, and
// pixels outside the clip are the visitor's to leave out. None for a line without length, a
// pen without width or an empty clip.
template <typename Visit>
void ForEachLineSquare(PixelPoint from, PixelPoint to, std::int32_t penWidth, const QRect& clip,
                       Visit&& visit) {
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t steps = alongX ? std::llabs(dx) : std::llabs(dy);
  if (steps == 0 || penWidth <= 0 || clip.isEmpty()) return;
  const std::int64_t majorStart = alongX ? from.x : from.y;
  const std::int64_t minorStart = alongX ? from.y : from.x;
  const std::int64_t direction = (alongX ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t minorDelta = alongX ? dy : dx;
  // Only the steps whose pen square can reach the clip are walked, however long the line.
  const std::int64_t low = (alongX ? clip.left() : clip.top()) - (penWidth - 1);
  const std::int64_t high = alongX ? clip.right() : clip.bottom();
  const std::int64_t first =
      std::max<std::int64_t>(direction > 0 ? low - majorStart : majorStart - high, 0);
  const std::int64_t last =
      std::min<std::int64_t>(direction > 0 ? high - majorStart : majorStart - low, steps - 1);
  // The minor offset at step k is k * |minorDelta| / steps rounded half away from zero, that is
  // (2k|minorDelta| + steps) / (2 steps) rounded down: kept as a quotient and remainder that
  // each step moves on by 2|minorDelta|, less than the divisor, so one carry at most.
  const std::int64_t minorStep = minorDelta >= 0 ? 1 : -1;
  const std::int64_t rise = 2 * std::llabs(minorDelta);
  const std::int64_t divisor = 2 * steps;
  std::int64_t offset = 0;
  std::int64_t remainder = steps;
  if (first > 0 && first <= last) {
    const WideInt start = WideInt{first} * rise + steps;
    offset = static_cast<std::int64_t>(start / divisor);
    remainder = static_cast<std::int64_t>(start % divisor);
  }
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t major = majorStart + k * direction;
    const std::int64_t minor = minorStart + minorStep * offset;
    if (alongX) {
      visit(major, minor);
    } else {
      visit(minor, major);
    }
    remainder += rise;
    if (remainder >= divisor) {
      remainder -= divisor;
      ++offset;
    }
  }
}

// Appends, row by row from the top, the spans of the ellipse that lie inside `clip`.
void AppendEllipseSpans(std::int64_t left, std::int64_t top, std::int64_t right,
                        std::int64_t bottom, const QRect& clip, std::vector<PixelSpan>& spans);

// Appends the pixels a pen of `penWidth` paints for the line from `from` to `to`, as far as
// they lie inside `clip`; the same pixel may be appended more than once.
void AppendLinePixels(PixelPoint from, PixelPoint to, std::int32_t penWidth, const QRect& clip,
                      std::vector<PixelPoint>& pixels);

// Moves `from` into `to` in order of key(span), keeping the order of equal keys; every key lies
// in 0 .. keys - 1. Two passes over the spans, however many, where comparing them would cost
// several times as much.
template <typename Span, typename Key>
void CountingSort(const std::vector<Span>& from, std::vector<Span>& to, std::size_t keys, Key key) {
  std::vector<std::size_t> starts(keys + 1, 0);
  for (const Span& span : from) ++starts[key(span) + 1];
  for (std::size_t k = 0; k < keys; ++k) starts[k + 1] += starts[k];
  to.resize(from.size());
  for (const Span& span : from) to[starts[key(span)]++] = span;
}

// Sorts spans into rows and merges those that overlap or touch, so that each pixel they
// cover lies in one span.
std::vector<PixelSpan> MergeOverlappingSpans(std::vector<PixelSpan> spans);

}  // namespace ostrel
