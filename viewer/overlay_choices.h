#pragma once

#include "overlay/overlay_options.h"
#include "viewer/playback_state.h"
#include "viewer/playback_ui.h"

namespace ostrel {

// Makes `options` what the overlay draws. The frame on screen is drawn again with them at
// once, as far in sync as it was drawn, rather than with the next frame: a paused video would
// otherwise never show the choice. Captures take them from then on.
void ChooseOverlayOptions(PlaybackState& state, PlaybackUi& ui, const OverlayOptions& options);

}  // namespace ostrel
