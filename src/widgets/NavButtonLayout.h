#pragma once

#include "widgets/PixelGeometry.h"

#include <vector>

namespace dravik {

struct NavButtonPlace {
    PixelSize size;
    bool lineBreak = false; // starts a new row
};

struct NavLayout {
    std::vector<PixelRect> buttons;
    PixelSize bar; // to the right edge and the bottom of the farthest buttons
};

// The buttons in Index order from the top left corner (inset by the bevels),
// left to right, each at its own size; one that would pass the bar's right
// edge, or that breaks the line, starts a new row below.
NavLayout layoutNavButtons(const std::vector<NavButtonPlace>& buttons, int barWidth, int inset);

} // namespace dravik
