#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "align/video_alignment.h"

namespace ostrel::testing {

// An outcome as an analysis over -rangeMs to +rangeMs, `stepMs` apart, returns it: a bump
// of scores around `peakMs` standing on a flat floor, judged as `suggestion` says. Made by
// hand, so the box and its plots are tried without decoding a video.
AlignmentOutcome HandMadeOutcome(std::int32_t rangeMs, std::int32_t stepMs, std::int32_t peakMs,
                                 const AlignmentSuggestion& suggestion);

// Parts of `partMs` each, one after the other from the video's start: a part with a shift
// is found with it, one without has no clear answer.
std::vector<AlignmentPart> HandMadeParts(const std::vector<std::optional<std::int32_t>>& shifts,
                                         std::int64_t partMs);

}  // namespace ostrel::testing
