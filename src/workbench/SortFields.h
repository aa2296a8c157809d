#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

struct SortField {
    std::size_t index = 0; // into the result's fields, from 0
    bool descending = false;

    bool operator==(const SortField&) const = default;
};

// The fields named by the statement's ORDER BY clause, in clause order: names
// compared without regard to case, numbers counting fields from 1. Empty when
// there is no ORDER BY or it names no field of the result.
std::vector<SortField> sortFieldsOf(std::string_view commandText, std::span<const std::string> fieldNames);

} // namespace dravik
