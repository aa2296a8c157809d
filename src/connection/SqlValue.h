#pragma once

#include "platform/DateTimeValue.h"

#include <cstdint>
#include <string_view>
#include <variant>

namespace dravik {

// The value representations shared by the cursor's accessors and parameter
// binding. Byte values are views: the statement copies them when bound.

struct SqlNull {
    friend bool operator==(SqlNull, SqlNull) = default;
};

// value × 10^-scale; scale counts the digits after the decimal point.
struct SqlScaledInt {
    std::int64_t value = 0;
    int scale = 0;
    friend bool operator==(SqlScaledInt, SqlScaledInt) = default;
};

struct SqlText {
    std::string_view bytes;
    friend bool operator==(SqlText, SqlText) = default;
};

struct SqlBlob {
    std::string_view bytes;
    bool text = false;
    friend bool operator==(SqlBlob, SqlBlob) = default;
};

// Day number: 1 January of year 1 is day 1.
struct SqlDate {
    std::int32_t day = 0;
    friend bool operator==(SqlDate, SqlDate) = default;
};

// Ticks of 1/10000 second since midnight.
struct SqlTime {
    std::uint32_t ticks = 0;
    friend bool operator==(SqlTime, SqlTime) = default;
};

using SqlValue = std::variant<SqlNull, SqlScaledInt, double, SqlText, SqlBlob, SqlDate, SqlTime, DayTicks>;

} // namespace dravik
