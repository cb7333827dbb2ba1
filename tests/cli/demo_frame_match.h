#pragma once

#include <cstdint>
#include <vector>

#include "tools/demo/demo_scene.h"

namespace ostrel::testing {

// Which frame of the demo scene a 24-bit bottom-up bitmap file of the scene's size shows: the
// frame whose objects the picture matches best where that frame draws them. The scene moves
// every object by a few pixels a frame, so the frame shown stands out even through a lossy
// codec; -1 for a file of another size.
int DemoFrameShown(const std::vector<std::uint8_t>& bitmapFile, const demo::DemoScene& scene);

}  // namespace ostrel::testing
