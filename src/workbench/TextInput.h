#pragma once

#include "workbench/FieldDef.h"
#include "workbench/RecordWriter.h"

#include <string_view>

namespace dravik {

// Stores text typed for a field, in the forms that displayText shows: integers
// and decimals in plain digits with an optional sign (a decimal rounds to its
// scale), floats also with an exponent, dates as YYYY-MM-DD, times as
// HH:MM[:SS[.ffff]], timestamps as a date, a blank and a time (or a date alone),
// booleans as True/False. Empty text stores null, except in text fields, which
// take it as the empty string. Text that the field cannot take throws
// EDataSetError and leaves the record unchanged.
void storeText(RecordWriter& record, const FieldDef& field, std::size_t index, std::string_view text);

} // namespace dravik
