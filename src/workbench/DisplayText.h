#pragma once

#include "workbench/FieldDef.h"
#include "workbench/RecordView.h"

#include <string>

namespace dravik {

// What the grid shows for a field of a row: numbers in plain digits (decimals
// with all their scale digits, floats with up to 15 significant digits), dates
// as YYYY-MM-DD, times as HH:MM:SS with the fraction only when there is one,
// text as its bytes, byte strings in hex, a null as the empty text. A BLOB kind
// shows its kind name in parentheses, in capitals when it holds a value:
// (MEMO) / (Memo), (BLOB) / (Blob).
std::string displayText(const FieldDef& field, const RecordView& record, std::size_t index);

// The kind name of a BLOB field type ("Memo", "Blob", "Graphic", ...).
const char* blobKindName(FieldType type);

std::string formatDate(std::int32_t dayNumber);
std::string formatTime(std::uint32_t ticks);
std::string formatScaled(std::int64_t scaled, int scale);

} // namespace dravik
