#pragma once

#include "widgets/NavButtonStyle.h"

#include <array>
#include <string>

namespace dravik {

// An 18 x 18 navigator glyph, one character a pixel: '.' the olive background
// (the transparent colour), '#' black, 'b' blue, 'r' red, 'w' white, 'g' grey.
using GlyphArt = std::array<std::string, 18>;

// The enabled glyph of a style: black on olive, the bookmarks in colour. The
// styles the bar does not use are blank.
GlyphArt navGlyphArt(TNavButtonStyle style);

// The disabled look of a glyph: its outline embossed in white under grey.
GlyphArt embossed(const GlyphArt& art);

} // namespace dravik
