#include "overlay/id_palette.h"

#include <array>

namespace ostrel {
namespace {

struct Rgb {
  int red;
  int green;
  int blue;
};

// Hues far apart, alternating light and dark, so that neighbouring ids stand out.
constexpr std::array<Rgb, kIdColourCount> kPalette = {{
    {255, 0, 0},
    {0, 200, 0},
    {0, 128, 255},
    {255, 255, 0},
    {255, 0, 255},
    {0, 255, 255},
    {255, 128, 0},
    {128, 0, 255},
    {128, 255, 128},
    {255, 128, 192},
    {128, 128, 0},
    {0, 96, 160},
}};

}  // namespace

QColor IdColour(std::int32_t id) {
  // Widened first: negative ids and the most negative one keep a valid index.
  const std::int64_t count = kIdColourCount;
  const auto index = static_cast<std::size_t>(((std::int64_t{id} % count) + count) % count);
  const Rgb& colour = kPalette[index];
  return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace ostrel
