#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace ostrel::demo {

// A texture of `width` x `height` values from 0 to 1, row by row: `octaves` layers of value
// noise (random values on a lattice, smoothly interpolated between its points), the first on
// a lattice of `cell` pixels and each next one on a lattice half as wide with half the weight.
// Real backgrounds (asphalt, grass, walls) have detail at every scale, which is what makes
// a moving object's motion and the compression's noise hard to tell apart.
std::vector<float> ValueNoise(int width, int height, int cell, int octaves, std::mt19937& random);

}  // namespace ostrel::demo
