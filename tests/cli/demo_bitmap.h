#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostrel::testing {

// The demo's videos are 640 x 480, so its snapshots are bottom-up 24-bit bitmaps of that
// size whose rows need no padding.
inline constexpr int kDemoWidth = 640;
inline constexpr int kDemoHeight = 480;

// Blue, green, red of the pixel at picture coordinates (x, y) of a demo snapshot's bytes.
inline std::array<std::uint8_t, 3> PixelAt(const std::vector<std::uint8_t>& file, int x, int y) {
  const std::size_t row = static_cast<std::size_t>(kDemoWidth) * 3;
  const std::size_t at =
      54 + static_cast<std::size_t>(kDemoHeight - 1 - y) * row + static_cast<std::size_t>(x) * 3;
  return {file[at], file[at + 1], file[at + 2]};
}

}  // namespace ostrel::testing
