#pragma once

#include <cstdint>
#include <optional>

#include "align/video_alignment.h"
#include "viewer/playback_state.h"
#include "viewer/playback_ui.h"

namespace ostrel {

// What an alignment analysis of the open video starts from: its file and the clock offset
// in force. Nothing while no video plays.
std::optional<AlignmentRequest> AlignmentRequestFor(const PlaybackState& state);

// The same analysis over three times the range, for a log that may be further off than the
// range searched; never wider than kLongestAlignmentRangeMs.
AlignmentRequest WiderAlignmentRequest(const AlignmentRequest& request);

// Moves the clock offset by a suggested shift the way "<" and ">" move it, startMs and the
// camera-wide correction together, so that the overlays follow at once and clearing
// "AVI時刻調整" saves the correction to timeadj.log. Nothing while no video plays.
void ApplyAlignmentShift(PlaybackState& state, PlaybackUi& ui, std::int32_t shiftMs);

}  // namespace ostrel
