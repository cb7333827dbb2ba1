/*
 * Renders the frames of a HardPlan as RGB bytes. The constructor builds the background texture and
 * the noise fields once, each from a generator seeded with the plan's seed plus a stream number of
 * its own. Render copies the background, paints each object present in the frame in plan order
 * (later objects over earlier ones), then applies the exposure gain and noise. A frame's noise
 * depends only on the seed and the frame number, so frames can be rendered in any order. HardScene
 * holds a reference to the plan, which must outlive it.
 */
#include "tools/demo/hard_scene.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "tools/demo/value_noise.h"

namespace ostrel::demo {
namespace {

// Streams of random numbers of their own, so that the picture's draws never shift the plan's.
constexpr std::uint32_t kBackgroundStream = 1;
constexpr std::uint32_t kNoiseStream = 2;

std::mt19937 Stream(std::uint32_t seed, std::uint32_t stream) {
  // Seeding from both the seed and the stream number gives each stream of a seed its own sequence.
  std::seed_seq sequence{seed, stream};
  return std::mt19937(sequence);
}

// A well-mixed number from a seed and a frame, for the frame's choice of noise.
std::uint64_t Mix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

std::uint8_t Clamped(double value) {
  // Rounds to the nearest level and clamps to 0 to 255, so values outside the byte range saturate
  // instead of wrapping.
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

std::vector<std::uint8_t> MakeBackground(const HardPlan& plan) {
  std::mt19937 random = Stream(plan.seed, kBackgroundStream);
  // The texture's cell size, 24 to 96 pixels, is drawn before the texture and tints; keep that
  // order, or the stream's later values shift.
  const int cell = std::uniform_int_distribution<int>(24, 96)(random);
  const std::vector<float> texture = ValueNoise(plan.width, plan.height, cell, 4, random);
  std::uniform_real_distribution<double> tint(0.85, 1.15);
  const double tints[3] = {tint(random), tint(random), tint(random)};
  std::vector<std::uint8_t> rgb(texture.size() * 3);
  for (std::size_t i = 0; i < texture.size(); ++i) {
    // Value noise gathers around its middle; stretching it spreads the grey levels.
    const double grey =
        plan.background + plan.contrast * 2.0 * (static_cast<double>(texture[i]) - 0.5);
    // Each channel gets its own tint of 0.85 to 1.15, so the grey texture takes a slight colour
    // cast.
    for (std::size_t c = 0; c < 3; ++c) rgb[3 * i + c] = Clamped(grey * tints[c]);
  }
  return rgb;
}

std::vector<std::int8_t> MakeNoiseField(std::size_t pixels, double sigma, std::mt19937& random) {
  std::normal_distribution<double> noise(0.0, sigma);
  std::vector<std::int8_t> field(pixels);
  for (std::int8_t& value : field)
    value = static_cast<std::int8_t>(std::clamp(std::lround(noise(random)), -127L, 127L));
  return field;
}

// How much of an object's face its check at (u, v) pixels from its corner darkens.
double Shade(const SceneObject& object, int u, int v) {
  // Neighbouring cells alternate: with cell 8, u = 10 and v = 3 give 1 + 0, which is odd, so that
  // check is dark.
  const bool dark = ((u / object.patternCell + v / object.patternCell) & 1) != 0;
  return dark ? 1.0 - object.patternDepth : 1.0;
}

bool Covers(const SceneObject& object, const ObjectBox& box, double x, double y) {
  if (!object.round) return true;
  // For a round object the pixel must lie in the ellipse inscribed in the box. A square object
  // covers its whole box.
  const double dx = (x - box.x) / (box.width / 2);
  const double dy = (y - box.y) / (box.height / 2);
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

HardScene::HardScene(const HardPlan& plan) : plan_(plan), background_(MakeBackground(plan)) {
  std::mt19937 random = Stream(plan.seed, kNoiseStream);
  const std::size_t pixels =
      static_cast<std::size_t>(plan.width) * static_cast<std::size_t>(plan.height);
  for (std::vector<std::int8_t>& field : noise_)
    field = MakeNoiseField(pixels, plan.noiseSigma, random);
}

void HardScene::Render(int frame, std::vector<std::uint8_t>& rgb) const {
  // Assigning the background resets every pixel, so no object leaves a trail from an earlier
  // frame.
  rgb = background_;
  for (const SceneObject& object : plan_.objects) DrawObject(object, frame, rgb);
  Expose(frame, rgb);
}

void HardScene::DrawObject(const SceneObject& object, int frame,
                           std::vector<std::uint8_t>& rgb) const {
  const std::optional<ObjectBox> box = object.BoxAt(frame);
  if (!box) return;
  const double left = box->x - box->width / 2;
  const double top = box->y - box->height / 2;
  // Floor and ceil take in the pixels the box only partly covers, clipped to the picture.
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int x1 = std::min(plan_.width, static_cast<int>(std::ceil(left + box->width)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(plan_.height, static_cast<int>(std::ceil(top + box->height)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Tested at the pixel's centre.
      if (!Covers(object, *box, x + 0.5, y + 0.5)) continue;
      // Offsets are taken from the box's corner, so the checks move with the object.
      const double shade = Shade(object, static_cast<int>(x - left), static_cast<int>(y - top));
      const std::size_t pixel =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(plan_.width) +
           static_cast<std::size_t>(x)) *
          3;
      for (std::size_t c = 0; c < 3; ++c) rgb[pixel + c] = Clamped(object.colour[c] * shade);
    }
  }
}

void HardScene::Expose(int frame, std::vector<std::uint8_t>& rgb) const {
  const double gain = plan_.exposure.GainAt(frame);
  std::array<int, 256> exposed{};
  for (std::size_t v = 0; v < exposed.size(); ++v)
    exposed[v] = static_cast<int>(std::lround(static_cast<double>(v) * gain));
  const std::uint64_t choice =
      Mix((std::uint64_t{plan_.seed} << 32) ^ static_cast<unsigned>(frame));
  // The low bits choose the field and the bits from 8 up choose the starting offset, so frames
  // that share a field still read it from different places.
  const std::vector<std::int8_t>& field = noise_[choice % kNoiseFields];
  const std::size_t pixels = field.size();
  std::size_t offset = static_cast<std::size_t>((choice >> 8) % pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    const int noise = field[offset];
    // The read wraps to the field's start, so every pixel gets one value and the field is read
    // exactly once.
    offset = offset + 1 == pixels ? 0 : offset + 1;
    for (std::size_t c = 0; c < 3; ++c) {
      const int value = exposed[rgb[3 * i + c]] + noise;
      rgb[3 * i + c] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    }
  }
}

}  // namespace ostrel::demo
