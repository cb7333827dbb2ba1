#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ostrel {

// A rectangle of a small grey picture, in pixels, right and bottom excluded.
struct PixelBox {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  bool operator==(const PixelBox&) const = default;
};

// A rectangle cut to a picture, ready to be read on many maps of that size: where its
// corners lie in the summed-area table, and the inverse of its area.
struct MotionRegion {
  std::uint32_t topLeft = 0;
  std::uint32_t topRight = 0;
  std::uint32_t bottomLeft = 0;
  std::uint32_t bottomRight = 0;
  double inverseArea = 0.0;
};

// The region of `box` on maps of `width` x `height`; nothing when no pixel of it is inside.
std::optional<MotionRegion> RegionOnMap(PixelBox box, std::int32_t width, std::int32_t height);

// One grey picture of a decoded video, rows of `stride` bytes, top row first.
struct GreyPicture {
  std::span<const std::uint8_t> pixels;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;
};

// Where a picture changes around one moment: the absolute difference between the picture
// before it and the picture after it. Taking the two neighbours rather than the picture and
// the one before keeps the change centred on the moment itself, so that an object's motion
// is not credited half a frame early. The map is kept as a summed-area table, so the mean
// change under any rectangle (a point's neighbourhood, a box) costs four reads; those means
// are the light blur the comparison with the tracking data needs.
class MotionMap {
 public:
  // False, leaving the map empty, when the pictures differ in size or are too small for
  // their stated size.
  bool Build(const GreyPicture& before, const GreyPicture& after);

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  // The mean change over the whole picture, in grey levels.
  double Mean() const;
  // The mean change inside `box` cut to the picture; nothing when no pixel of it is inside.
  std::optional<double> MeanIn(PixelBox box) const;
  // The mean change inside a region made for maps of this size. Inline: an alignment reads
  // some ten thousand regions a frame.
  double MeanOf(const MotionRegion& region) const {
    // The table's sums wrap in 32 bits, but a rectangle's own sum fits, so it comes out whole.
    const std::uint32_t sum = sums_[region.bottomRight] - sums_[region.bottomLeft] -
                              sums_[region.topRight] + sums_[region.topLeft];
    return static_cast<double>(sum) * region.inverseArea;
  }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::uint32_t> sums_;  // (width + 1) x (height + 1), first row and column 0
};

}  // namespace ostrel
