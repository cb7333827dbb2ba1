#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostrel::testing {

using Rgb = std::array<int, 3>;

// A window's pixels as the X server holds them, 32 bits a pixel (blue, green, red, unused).
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgrx;

  Rgb At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {bgrx[at + 2], bgrx[at + 1], bgrx[at]};
  }
};

// Reads the whole window from the display of $DISPLAY; false when it cannot.
bool TakeScreenshot(xcb_window_t window, Screenshot& shot);

}  // namespace ostrel::testing
