/*
 * Builds a summed-area table of the absolute brightness change between two equally sized grey
 * pictures, so the mean change inside any box can be read from four corner entries. Build fills
 * the table. RegionOnMap turns a box into those corner indices and its area's reciprocal, which
 * Mean and MeanIn hand to MeanOf. After a failed Build the map is empty and Mean gives 0.
 */
#include "align/motion_map.h"

#include <algorithm>
#include <cstdlib>

namespace ostrel {
namespace {

// The last row needs only width bytes, not a full stride: width 4, stride 8 and height 3 need
// 8×2+4 = 20 bytes.
bool Holds(const GreyPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.stride < picture.width) return false;
  const auto needed = static_cast<std::size_t>(picture.stride) * (picture.height - 1) +
                      static_cast<std::size_t>(picture.width);
  return picture.pixels.size() >= needed;
}

// The summed-area table counts in 32 bits: 255 grey levels over at most 2^24 pixels fit.
constexpr std::int64_t kLargestArea = std::int64_t{1} << 24;

}  // namespace

bool MotionMap::Build(const GreyPicture& before, const GreyPicture& after) {
  // The map is cleared first, so a failed Build leaves an empty map rather than the previous one.
  width_ = 0;
  height_ = 0;
  sums_.clear();
  if (!Holds(before) || !Holds(after) || before.width != after.width ||
      before.height != after.height || std::int64_t{after.width} * after.height > kLargestArea) {
    return false;
  }
  width_ = after.width;
  height_ = after.height;
  // One extra leading row and column of zeros lets corners at x or y 0 be read with no special
  // case.
  const std::size_t row = static_cast<std::size_t>(width_) + 1;
  sums_.assign(row * (static_cast<std::size_t>(height_) + 1), 0);
  for (std::int32_t y = 0; y < height_; ++y) {
    const std::uint8_t* a = before.pixels.data() + static_cast<std::size_t>(y) * before.stride;
    const std::uint8_t* b = after.pixels.data() + static_cast<std::size_t>(y) * after.stride;
    const std::uint32_t* above = sums_.data() + static_cast<std::size_t>(y) * row;
    std::uint32_t* here = sums_.data() + static_cast<std::size_t>(y + 1) * row;
    std::uint32_t rowSum = 0;
    for (std::int32_t x = 0; x < width_; ++x) {
      // rowSum holds this row's sum so far; adding the entry above gives the sum over every pixel
      // up to and including (x, y).
      rowSum += static_cast<std::uint32_t>(std::abs(int{b[x]} - int{a[x]}));
      here[x + 1] = above[x + 1] + rowSum;
    }
  }
  return true;
}

std::optional<MotionRegion> RegionOnMap(PixelBox box, std::int32_t width, std::int32_t height) {
  // Clamping keeps every corner index inside the table; a box wholly off the map collapses to
  // nothing and gives nullopt.
  box.left = std::clamp(box.left, 0, width);
  box.right = std::clamp(box.right, 0, width);
  box.top = std::clamp(box.top, 0, height);
  box.bottom = std::clamp(box.bottom, 0, height);
  if (box.right <= box.left || box.bottom <= box.top) return std::nullopt;
  const auto row = static_cast<std::uint32_t>(width) + 1;
  const auto at = [row](std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(y) * row + static_cast<std::uint32_t>(x);
  };
  const double area = static_cast<double>(box.right - box.left) * (box.bottom - box.top);
  return MotionRegion{at(box.left, box.top), at(box.right, box.top), at(box.left, box.bottom),
                      at(box.right, box.bottom), 1.0 / area};
}

double MotionMap::Mean() const {
  if (width_ == 0 || height_ == 0) return 0.0;
  // The whole map is never empty here, since width and height are positive, so the region always
  // exists.
  return MeanOf(*RegionOnMap({0, 0, width_, height_}, width_, height_));
}

std::optional<double> MotionMap::MeanIn(PixelBox box) const {
  const std::optional<MotionRegion> region = RegionOnMap(box, width_, height_);
  if (!region) return std::nullopt;
  return MeanOf(*region);
}

}  // namespace ostrel
