/*
 * Makes fractal value noise. ValueNoise calls AddOctave once per octave, each time halving the
 * cell and the weight. Each octave draws a fresh lattice of uniform values from the shared
 * generator and blends them bilinearly, using the eased weights from Spots. Because the draws
 * happen in this order, the same generator state always yields the same texture.
 */
#include "tools/demo/value_noise.h"

#include <algorithm>
#include <cstddef>

namespace ostrel::demo {
namespace {

// Where a pixel lies between two lattice points: the one before it and the eased weight of
// the one after, so that the texture has no creases along the lattice lines.
struct LatticeSpot {
  int index = 0;
  float weight = 0.0F;
};

std::vector<LatticeSpot> Spots(int pixels, int cell) {
  std::vector<LatticeSpot> spots(static_cast<std::size_t>(pixels));
  for (int p = 0; p < pixels; ++p) {
    const float t = static_cast<float>(p % cell) / static_cast<float>(cell);
    // The smoothstep 3t²−2t³ has zero slope at the lattice points. With cell 4, p=5 gives index 1
    // and t=0.25, so the weight is 0.15625; p=6 gives t=0.5 and a weight of 0.5.
    spots[static_cast<std::size_t>(p)] = {p / cell, t * t * (3.0F - 2.0F * t)};
  }
  return spots;
}

// One octave, added to `texture` with `weight`.
void AddOctave(int width, int height, int cell, float weight, std::mt19937& random,
               std::vector<float>& texture) {
  // Two extra columns are needed because the last pixel's index can be width/cell and its
  // neighbour one more. For example, width 10 and cell 4 give 4 columns, and index 2 reads column
  // 3.
  const int columns = width / cell + 2;
  const int rows = height / cell + 2;
  std::uniform_real_distribution<float> unit(0.0F, 1.0F);
  std::vector<float> lattice(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (float& value : lattice) value = unit(random);
  const auto at = [&](int column, int row) {
    return lattice[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(column)];
  };
  const std::vector<LatticeSpot> across = Spots(width, cell);
  const std::vector<LatticeSpot> down = Spots(height, cell);
  std::size_t pixel = 0;
  for (const LatticeSpot& y : down) {
    for (const LatticeSpot& x : across) {
      const float top =
          at(x.index, y.index) + (at(x.index + 1, y.index) - at(x.index, y.index)) * x.weight;
      const float bottom = at(x.index, y.index + 1) +
                           (at(x.index + 1, y.index + 1) - at(x.index, y.index + 1)) * x.weight;
      texture[pixel++] += weight * (top + (bottom - top) * y.weight);
    }
  }
}

}  // namespace

std::vector<float> ValueNoise(int width, int height, int cell, int octaves, std::mt19937& random) {
  std::vector<float> texture(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                             0.0F);
  float weight = 1.0F;
  float total = 0.0F;
  for (int octave = 0; octave < octaves; ++octave) {
    // Halves the cell, but never below 2: a cell of 16 with four octaves gives cells of 16, 8, 4
    // and 2.
    AddOctave(width, height, std::max(2, cell >> octave), weight, random, texture);
    total += weight;
    weight *= 0.5F;
  }
  // Each octave lies in 0..1, so dividing by the sum of the weights (1.75 for three octaves) keeps
  // the result in 0..1.
  for (float& value : texture) value /= total;
  return texture;
}

}  // namespace ostrel::demo
