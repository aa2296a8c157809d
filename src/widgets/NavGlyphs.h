#pragma once

#include <QImage>
#include <vector>

// The navigator's shared glyph list, made on first use: two 18 x 18 images per
// style ordinal, enabled then disabled, each with the colour of its
// bottom-left pixel (olive) made transparent.
const std::vector<QImage>& NavGlyphs();
