#pragma once

#include <cstdint>
#include <string>

#include "viewer/playback_state.h"
#include "viewer/playback_ui.h"

namespace ostrel {

// The speeds run in doublings from an eighth of the normal speed to four times it.
inline constexpr std::int32_t kSlowestSpeedStep = -3;
inline constexpr std::int32_t kFastestSpeedStep = 2;

enum class SpeedChange { Faster, Slower };

// 2 to the power of `speedStep`.
double PlaybackRate(std::int32_t speedStep);

// The speed as the window shows it: "2x", "1/4x"; empty at the normal speed.
std::string SpeedText(std::int32_t speedStep);

// Doubles or halves the speed, from where the video is, within the speeds above; the overlay
// goes on following the frames shown. Nothing before an Open, nor past either limit.
void ChangeSpeed(PlaybackState& state, PlaybackUi& ui, SpeedChange change);

}  // namespace ostrel
