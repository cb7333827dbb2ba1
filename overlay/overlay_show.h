#pragma once

#include <QPainter>
#include <QPoint>
#include <QRect>

#include "overlay/overlay_state.h"

namespace ostrel {

// Shows the live overlay over what `painter` has just painted, as applying the overlay's
// mask does: `area` is the part being painted, in the painter's coordinates, whose top-left
// pixel lies at `origin` in the client area. Where the painter's picture is at hand, the
// overlay's spans are combined straight into it and the mask is never made.
void ShowOverlay(QPainter& painter, const QRect& area, const OverlayState& overlay, QPoint origin);

}  // namespace ostrel
