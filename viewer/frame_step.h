#pragma once

#include "viewer/playback_state.h"
#include "viewer/playback_ui.h"

namespace ostrel {

enum class FrameStep { Forward, Back };

// Shows the frame after or before the one on screen, stopping the video first if it plays.
// The trackbar shows the new position at once; the tracking frame and the overlays follow
// when the picture shows the frame, as after any seek. Nothing happens past either end of the
// video, nor for a video whose frame rate is unknown.
void StepOneFrame(PlaybackState& state, PlaybackUi& ui, FrameStep step);

// Stops a playing video and plays a stopped one.
void TogglePlayback(PlaybackState& state);

}  // namespace ostrel
