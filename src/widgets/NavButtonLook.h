#pragma once

#include "widgets/NavButtonStyle.h"
#include "widgets/PixelGeometry.h"

namespace dravik {

// The one-pixel edge of a flat button.
enum class NavFrame { none, raised, sunken };

// Only an enabled button under the pointer has an edge: sunken while pressed.
NavFrame navButtonFrame(bool enabled, bool inside, bool pressed);

// Where a glyph is drawn: the client rectangle less half the spare room on
// each side, moved right by that rectangle's width modulo 2 and down by one;
// one more pixel right and down while pressed.
PixelPoint glyphOrigin(PixelSize client, PixelSize glyph, bool pressed);

// The glyph list's image for a style: its enabled image, the disabled one
// right after it.
int glyphImage(TNavButtonStyle style, bool enabled);

// Navigator glyphs are this size.
inline constexpr PixelSize kGlyphSize { 18, 18 };

} // namespace dravik
