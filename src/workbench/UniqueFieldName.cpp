/*
 * Gives a new column a name that no earlier column shares, with names compared case-insensitively
 * through sameFieldName.
 */
#include "workbench/UniqueFieldName.h"

#include "platform/TextRules.h"

#include <algorithm>

namespace dravik {

namespace {

bool taken(std::string_view name, std::span<const FieldDef> earlier)
{
    return std::any_of(earlier.begin(), earlier.end(),
        [name](const FieldDef& field) { return sameFieldName(field.name, name); });
}

} // namespace

bool sameFieldName(std::string_view a, std::string_view b)
{
    return equalsIgnoringCase(a, b);
}

std::string uniqueFieldName(std::string_view name, std::span<const FieldDef> earlier)
{
    std::string candidate(name);
    // The suffix is always added to the original name, not the last candidate: "id" with "ID" and
    // "id_1" taken becomes "id_2".
    for (int n = 1; taken(candidate, earlier); ++n)
        candidate = std::string(name) + "_" + std::to_string(n);
    return candidate;
}

} // namespace dravik
