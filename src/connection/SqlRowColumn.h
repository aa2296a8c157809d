#pragma once

#include "connection/SqlCursor.h"

#include <cstddef>

namespace dravik {

// One column of a driver row, with the accessors of a value view: code that
// reads either a view or the row takes both alike.
struct SqlRowColumn {
    const SqlRow& row;
    std::size_t column;

    bool isNull() const { return row.isNull(column); }
    std::int64_t asInt64() const { return row.asInt64(column); }
    double asDouble() const { return row.asDouble(column); }
    std::string_view asBytes() const { return row.asBytes(column); }
    std::int32_t asDate() const { return row.asDate(column); }
    std::uint32_t asTime() const { return row.asTime(column); }
    DayTicks asTimestamp() const { return row.asTimestamp(column); }
};

} // namespace dravik
