#pragma once

#include <cstdint>
#include <vector>

#include "align/motion_map.h"

namespace ostrel {

// Shrinks a decoded picture's brightness (its luma plane, or any grey picture) by a whole
// factor to about `width` pixels across: each small pixel is the mean of a run of `factor`
// pixels along the middle row of its block. One row in `factor` is read, which is what makes
// it cheap next to the decoding, and the motion it is for lives in shapes far larger than a
// block. `out` keeps the pixels; the picture returned refers to them, and is empty (0 x 0)
// when `full` is too small for its stated size.
GreyPicture ShrinkGrey(const GreyPicture& full, std::int32_t width, std::vector<std::uint8_t>& out);

}  // namespace ostrel
