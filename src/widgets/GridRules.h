#pragma once

#include "workbench/FieldDef.h"

namespace dravik {

// The grid shows and reads numbers with this separator, whatever the locale.
inline constexpr char32_t kGridDecimalSeparator = U'.';

// Pixel width of a grid column: the width of "0" in the cell font, less the
// font's overhang, times the field's display width, plus the overhang and 4
// pixels; never narrower than the title's text width plus 4.
int gridColumnWidth(int zeroWidth, int overhang, int displayWidth, int titleWidth);

// Whether a cell of the field takes a typed character: integers take digits,
// "+" and "-"; decimals also the decimal separator; floats also "E" and "e";
// other types every character.
bool fieldAcceptsCharacter(FieldType type, char32_t character, char32_t decimalSeparator);

// Whether the grid edits cells of the field in place: not for read-only
// fields, nor BLOB, memo and byte fields.
bool gridCellEditable(const FieldDef& field);

} // namespace dravik
