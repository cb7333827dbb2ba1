/*
 * Finds which demo frame a bitmap shows by rendering every frame of the scene and scoring the
 * bitmap against each one, but only around that frame's objects. The frame with the lowest mean
 * channel difference wins. DistanceFrom does the scoring; DemoFrameShown does the size check and
 * the search.
 */
#include "tests/cli/demo_frame_match.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace ostrel::testing {
namespace {

// The fixed header size of a 24-bit bitmap file with no colour table; the pixel rows start right
// after it.
constexpr std::size_t kBitmapHeaderBytes = 54;

// How far the picture is from frame `frame` over the squares around that frame's objects,
// as the mean difference a pixel's colour channel.
double DistanceFrom(const std::vector<std::uint8_t>& bitmapFile, const demo::DemoScene& scene,
                    int frame, const std::vector<std::uint8_t>& rgb) {
  const demo::SceneSize& size = scene.size();
  const std::size_t row = static_cast<std::size_t>(size.width) * 3;
  double total = 0;
  std::size_t counted = 0;
  for (const demo::ObjectState& object : scene.ObjectsAt(frame)) {
    // The square reaches three pixels past the object's radius and is clipped to the picture. An
    // object at the border counts only the part of its square that lies inside.
    const int reach = static_cast<int>(object.radius) + 3;
    const int left = std::max(0, static_cast<int>(object.x) - reach);
    const int right = std::min(size.width - 1, static_cast<int>(object.x) + reach);
    const int top = std::max(0, static_cast<int>(object.y) - reach);
    const int bottom = std::min(size.height - 1, static_cast<int>(object.y) + reach);
    for (int y = top; y <= bottom; ++y) {
      // Bitmap rows run bottom-up, so picture row y is file row height - 1 - y. In a 480-high
      // picture, row 0 is the file's last row.
      const std::uint8_t* shown =
          &bitmapFile[kBitmapHeaderBytes + static_cast<std::size_t>(size.height - 1 - y) * row];
      const std::uint8_t* drawn = &rgb[static_cast<std::size_t>(y) * row];
      for (int x = left; x <= right; ++x) {
        const auto at = static_cast<std::size_t>(x) * 3;
        // The file holds blue, green, red; the scene red, green, blue.
        total += std::abs(shown[at] - drawn[at + 2]) + std::abs(shown[at + 1] - drawn[at + 1]) +
                 std::abs(shown[at + 2] - drawn[at]);
        counted += 3;
      }
    }
  }
  // A frame whose squares cover no pixels gets the largest distance and so can never be chosen
  // over one that does.
  return counted == 0 ? std::numeric_limits<double>::max() : total / static_cast<double>(counted);
}

}  // namespace

int DemoFrameShown(const std::vector<std::uint8_t>& bitmapFile, const demo::DemoScene& scene) {
  const demo::SceneSize& size = scene.size();
  const std::size_t pixels = static_cast<std::size_t>(size.width) * 3 * size.height;
  // Rows carry no padding only when width times 3 is a multiple of 4, which width % 4 == 0 makes
  // sure of. For 640 x 480 that gives 1920-byte rows and a 921,654-byte file.
  if (size.width % 4 != 0 || bitmapFile.size() != kBitmapHeaderBytes + pixels) return -1;
  int best = -1;
  double bestDistance = std::numeric_limits<double>::max();
  std::vector<std::uint8_t> rgb;
  for (int frame = 0; frame < size.frames; ++frame) {
    scene.Render(frame, rgb);
    const double distance = DistanceFrom(bitmapFile, scene, frame, rgb);
    // Strict less-than keeps the earlier frame on a tie. best stays -1 only if the scene has no
    // frames or no distance falls below the maximum.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = frame;
    }
  }
  return best;
}

}  // namespace ostrel::testing
