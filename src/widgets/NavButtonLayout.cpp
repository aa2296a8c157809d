/*
 * Flows the navigator buttons into rows like text, wrapping at the bar's inset right edge or at a
 * forced break. It returns each button's rectangle and the size the buttons cover.
 */
#include "widgets/NavButtonLayout.h"

#include <algorithm>

namespace dravik {

NavLayout layoutNavButtons(const std::vector<NavButtonPlace>& buttons, int barWidth, int inset)
{
    NavLayout layout;
    int x = inset;
    int y = inset;
    int rowBottom = inset;
    for (const NavButtonPlace& button : buttons) {
        // A button at the start of a row is never wrapped, so one wider than the bar still gets a
        // row to itself, and a break on the first button changes nothing.
        const bool rowHasButtons = x > inset;
        if (rowHasButtons && (button.lineBreak || x + button.size.width > barWidth - inset)) {
            x = inset;
            // The next row starts right below the tallest button of the row above, with no gap.
            y = rowBottom;
        }
        const PixelRect place { x, y, button.size.width, button.size.height };
        layout.buttons.push_back(place);
        x = place.right();
        rowBottom = std::max(rowBottom, place.bottom());
        // The bar size counts the leading inset but not a trailing one; no buttons give 0 by 0.
        layout.bar.width = std::max(layout.bar.width, place.right());
        layout.bar.height = std::max(layout.bar.height, place.bottom());
    }
    return layout;
}

} // namespace dravik
