/*
 * Builds the pixel sets of ellipses and lines by the rules in pixel_shapes.h, and merges span
 * lists so that each covered pixel lies in one span. An ellipse comes out as at most one span a
 * row, and a line as the single pixels of ForEachLineSquare's pen squares. MergeOverlappingSpans
 * sorts with CountingSort when every key is small enough.
 */
#include "overlay/pixel_shapes.h"

#include <algorithm>

namespace ostrel {

void AppendEllipseSpans(std::int64_t left, std::int64_t top, std::int64_t right,
                        std::int64_t bottom, const QRect& clip, std::vector<PixelSpan>& spans) {
  const WideInt width = right - left;
  const WideInt height = bottom - top;
  // A rectangle without width or height has no pixels. In doubled coordinates the centre is (left
  // + right, top + bottom) and the half-axes are width and height, so a pixel is inside when dx²h²
  // + dy²w² ≤ w²h².
  if (width <= 0 || height <= 0) return;
  // Doubled coordinates keep the test in integers: the centre of pixel x is at 2x + 1.
  const WideInt limit = width * width * height * height;
  const std::int64_t firstRow = std::max<std::int64_t>(top, clip.top());
  const std::int64_t lastRow = std::min<std::int64_t>(bottom - 1, clip.bottom());
  const std::int64_t firstColumn = std::max<std::int64_t>(left, clip.left());
  const std::int64_t lastColumn = std::min<std::int64_t>(right - 1, clip.right());
  // Example: (0, 0, 4, 4) gives limit 256. Pixel (0, 0) has dx = dy = -3 and a sum of 288 > 256,
  // so it is out; pixel (1, 0) has dx = -1 and a sum of 160, so it is in. Row 0 is therefore the
  // span 1 .. 2.
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    const WideInt dy = 2 * WideInt{y} + 1 - top - bottom;
    // Both ends start crossed, so a row with no pixel inside is skipped. The pixels inside one row
    // are contiguous, so their smallest and largest columns make the span.
    std::int64_t spanLeft = lastColumn + 1;
    std::int64_t spanRight = firstColumn - 1;
    for (std::int64_t x = firstColumn; x <= lastColumn; ++x) {
      const WideInt dx = 2 * WideInt{x} + 1 - left - right;
      if (dx * dx * height * height + dy * dy * width * width > limit) continue;
      spanLeft = std::min(spanLeft, x);
      spanRight = std::max(spanRight, x);
    }
    if (spanLeft <= spanRight) {
      spans.push_back({static_cast<std::int32_t>(y), static_cast<std::int32_t>(spanLeft),
                       static_cast<std::int32_t>(spanRight)});
    }
  }
}

void AppendLinePixels(PixelPoint from, PixelPoint to, std::int32_t penWidth, const QRect& clip,
                      std::vector<PixelPoint>& pixels) {
  const std::int64_t width = penWidth;
  ForEachLineSquare(from, to, penWidth, clip, [&](std::int64_t x, std::int64_t y) {
    // Each square is cut to the clip; where squares overlap, shared pixels are appended again.
    for (std::int64_t row = std::max<std::int64_t>(y, clip.top());
         row <= std::min(y + width - 1, std::int64_t{clip.bottom()}); ++row) {
      for (std::int64_t column = std::max<std::int64_t>(x, clip.left());
           column <= std::min(x + width - 1, std::int64_t{clip.right()}); ++column) {
        pixels.push_back({static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)});
      }
    }
  });
}

std::vector<PixelSpan> MergeOverlappingSpans(std::vector<PixelSpan> spans) {
  // Spans on a picture's rows and columns are counted into their columns and then their rows,
  // two passes each, several times quicker than comparing them; any others are compared.
  bool inPicture = true;
  std::int32_t lastColumn = 0;
  std::int32_t lastRow = 0;
  for (const PixelSpan& span : spans) {
    // Keys up to 0xFFFF keep each count array at most 65536 entries long. right is not a key, so
    // it is not checked.
    inPicture =
        inPicture && span.y >= 0 && span.y <= 0xFFFF && span.left >= 0 && span.left <= 0xFFFF;
    lastColumn = std::max(lastColumn, span.left);
    lastRow = std::max(lastRow, span.y);
  }
  if (inPicture) {
    std::vector<PixelSpan> byColumn;
    // Sorting by column and then, stably, by row leaves the spans ordered by row, and by left end
    // within a row. With no spans, each sort sees one key and moves nothing.
    CountingSort(spans, byColumn, static_cast<std::size_t>(lastColumn) + 1,
                 [](const PixelSpan& span) { return static_cast<std::size_t>(span.left); });
    CountingSort(byColumn, spans, static_cast<std::size_t>(lastRow) + 1,
                 [](const PixelSpan& span) { return static_cast<std::size_t>(span.y); });
  } else {
    std::sort(spans.begin(), spans.end(), [](const PixelSpan& a, const PixelSpan& b) {
      return a.y != b.y ? a.y < b.y : a.left < b.left;
    });
  }
  std::vector<PixelSpan> merged;
  for (const PixelSpan& span : spans) {
    if (!merged.empty() && merged.back().y == span.y &&
        std::int64_t{span.left} <= std::int64_t{merged.back().right} + 1) {
      merged.back().right = std::max(merged.back().right, span.right);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

}  // namespace ostrel
