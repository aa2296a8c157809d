/*
 * Decides how a navigator button looks: its frame from enabled, inside and pressed states, where
 * its glyph sits, and which image it uses.
 */
#include "widgets/NavButtonLook.h"

namespace dravik {

NavFrame navButtonFrame(bool enabled, bool inside, bool pressed)
{
    if (!enabled || !inside)
        return NavFrame::none;
    return pressed ? NavFrame::sunken : NavFrame::raised;
}

PixelPoint glyphOrigin(PixelSize client, PixelSize glyph, bool pressed)
{
    const int insetX = (client.width - glyph.width) / 2;
    const int insetY = (client.height - glyph.height) / 2;
    const int width = client.width - 2 * insetX;
    const int shift = pressed ? 1 : 0;
    // Example: client 23 by 22 and glyph 15 by 15 give insets 4 and 3 and width 15, so the origin
    // is (5, 4), or (6, 5) when pressed.
    return { insetX + width % 2 + shift, insetY + 1 + shift };
}

int glyphImage(TNavButtonStyle style, bool enabled)
{
    // Each style has two images, enabled then disabled: style 3 disabled is image 7.
    return 2 * static_cast<int>(style) + (enabled ? 0 : 1);
}

} // namespace dravik
