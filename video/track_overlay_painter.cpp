/*
 * Advances the timeline to the frame's position, remakes the overlay whenever the picture size
 * changes, then draws into the picture.
 */
#include "video/track_overlay_painter.h"

namespace ostrel {

void TrackOverlayPainter::operator()(const YuvPicture& picture, ReferenceTime position) {
  const bool inSync = timeline_.Follow(position);
  const QSize size(picture.width, picture.height);
  if (!overlay_ || overlay_->size() != size) overlay_.emplace(style_, size, options_);
  overlay_->Draw(picture, store_, inSync);
}

}  // namespace ostrel
