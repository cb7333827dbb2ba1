#include "viewer/overlay_choices.h"

namespace ostrel {

void ChooseOverlayOptions(PlaybackState& state, PlaybackUi& ui, const OverlayOptions& options) {
  state.overlayOptions = options;
  if (!state.overlay) return;
  const OverlayFrame& shown = state.overlay->shown;
  // Nothing drawn yet: the next frame shown is drawn with the options anyway.
  if (shown.slot < 0 || shown.options == options) return;
  ui.RefreshOverlay(shown.inSync);
}

}  // namespace ostrel
