#pragma once

#include "workbench/FieldDef.h"

#include <span>
#include <string>
#include <string_view>

namespace dravik {

// The name a new column gets among the columns before it: unchanged when no
// earlier column has it, otherwise with "_1", "_2", ... appended, the first
// that no earlier column has. Names match as fields are looked up by name:
// equalsIgnoringCase.
std::string uniqueFieldName(std::string_view name, std::span<const FieldDef> earlier);

// True when the two names denote the same field.
bool sameFieldName(std::string_view a, std::string_view b);

} // namespace dravik
