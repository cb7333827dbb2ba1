#pragma once

#include <QColor>
#include <cstdint>

namespace ostrel {

// The number of colours trajectories are told apart by when coloured by their id.
inline constexpr std::int32_t kIdColourCount = 12;

// The colour of trajectory `id`: always the same for one id, and different for ids that
// differ by less than kIdColourCount, so that neighbours loaded together rarely share one.
// None of them is white or black: white is the points', and black would vanish from the
// exclusive-or overlay.
QColor IdColour(std::int32_t id);

}  // namespace ostrel
