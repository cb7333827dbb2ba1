#pragma once

#include <functional>

#include "overlay/overlay_options.h"

class QMenu;

namespace ostrel {

using OverlayOptionsReader = std::function<OverlayOptions()>;
using OverlayOptionsChooser = std::function<void(const OverlayOptions&)>;

// Adds the overlay's drawing choices to `menu`: checkable "Points", "Trails", "Boxes" and
// "Trajectory ids", the "Trail length", "Line width" and "Colour" submenus of exclusive
// choices, and "Clear followed trajectory". Each item changes the options `current` reads
// and hands them to `choose`. The items show the options in force whenever the menu opens,
// so that a choice made elsewhere (a trajectory followed) shows too.
void AddOverlayChoices(QMenu& menu, OverlayOptionsReader current, OverlayOptionsChooser choose);

}  // namespace ostrel
