#pragma once

#include <filesystem>

#include "tools/demo/hard_plan.h"

namespace ostrel::demo {

// The video's name without its extension; the camera log is named after it, less the digits.
inline constexpr const char* kHardVideoName = "hard01";

// Writes the scene's camera folder into `folder` (made when missing): the video
// hard01.<ext>, its point and trajectory files, the camera log hard.log and truth.json.
// Returns the video's path; throws std::runtime_error when anything cannot be written.
std::filesystem::path WriteHardFolder(const std::filesystem::path& folder, const HardPlan& plan);

}  // namespace ostrel::demo
