#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/demo/hard_plan.h"

namespace ostrel::demo {

// The picture of a hard scene: a textured background (made once), the scene's objects with
// chequered faces, then the camera's exposure and sensor noise over all of it. The noise of
// a frame is one of a few fields made once, read from an offset of the frame's own, so that
// every frame's noise differs without drawing a random number per pixel.
class HardScene {
 public:
  explicit HardScene(const HardPlan& plan);

  // The frame's pixels, RGB, top row first.
  void Render(int frame, std::vector<std::uint8_t>& rgb) const;

 private:
  void DrawObject(const SceneObject& object, int frame, std::vector<std::uint8_t>& rgb) const;
  void Expose(int frame, std::vector<std::uint8_t>& rgb) const;

  static constexpr int kNoiseFields = 4;
  const HardPlan& plan_;
  std::vector<std::uint8_t> background_;                      // RGB
  std::array<std::vector<std::int8_t>, kNoiseFields> noise_;  // a value per pixel
};

}  // namespace ostrel::demo
