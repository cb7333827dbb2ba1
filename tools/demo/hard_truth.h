#pragma once

#include <string>

#include "tools/demo/hard_plan.h"

namespace ostrel::demo {

// The name a scene's category has in truth.json: "inside", "outside" or "still".
const char* CategoryName(HardCategory category);

// truth.json: what the scene is (seed, picture, codec, tracker) and the right answer for
// its alignment, as one JSON object. `video` is the video's file name.
std::string TruthJson(const HardPlan& plan, const std::string& video);

}  // namespace ostrel::demo
