#pragma once

#include <cstdint>

namespace ostrel {

// Samples a trail reaches back beyond the current one.
inline constexpr std::int32_t kTrailReach = 50;
// Consecutive live trail centres further apart than 400 pixels are not joined.
inline constexpr std::int64_t kLongestTrailStepSquared = 400 * 400;

}  // namespace ostrel
