/*
 * Checks that `full` holds every byte its size claims, picks a whole shrink factor, then fills
 * each small row from the middle source row of its block. Runs of `factor` pixels are averaged
 * with a rounded-up 16.16 fixed-point reciprocal instead of a division.
 */
#include "align/small_grey.h"

#include <algorithm>

namespace ostrel {

GreyPicture ShrinkGrey(const GreyPicture& full, std::int32_t width,
                       std::vector<std::uint8_t>& out) {
  // The last row needs only `width` bytes, not a full stride, so a tightly cut buffer still
  // passes.
  if (full.width <= 0 || full.height <= 0 || full.stride < full.width ||
      full.pixels.size() < static_cast<std::size_t>(full.stride) * (full.height - 1) +
                               static_cast<std::size_t>(full.width)) {
    out.clear();
    return {out, 0, 0, 0};
  }
  // For example, a 1920 x 1080 picture and a width of 320 give factor 6 and a 320 x 180 result. A
  // width at or above the full width gives factor 1.
  const std::int32_t factor = std::max(1, full.width / std::max(1, width));
  const std::int32_t smallWidth = full.width / factor;
  const std::int32_t smallHeight = full.height / factor;
  out.resize(static_cast<std::size_t>(smallWidth) * static_cast<std::size_t>(smallHeight));
  for (std::int32_t y = 0; y < smallHeight; ++y) {
    // Since y < smallHeight, this row stays below height.
    const std::size_t row = static_cast<std::size_t>(y * factor + factor / 2);
    const std::uint8_t* in = full.pixels.data() + row * static_cast<std::size_t>(full.stride);
    std::uint8_t* to =
        out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(smallWidth);
    // A division by a factor known only now would cost more than the rest of the loop.
    const std::uint32_t inverse =
        (65536u + static_cast<std::uint32_t>(factor) - 1) / static_cast<std::uint32_t>(factor);
    for (std::int32_t x = 0; x < smallWidth; ++x) {
      std::uint32_t sum = 0;
      for (std::int32_t i = 0; i < factor; ++i) sum += in[x * factor + i];
      // The cap keeps any upward rounding from the reciprocal within a byte.
      to[x] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255u, (sum * inverse) >> 16));
    }
  }
  return {out, smallWidth, smallHeight, smallWidth};
}

}  // namespace ostrel
