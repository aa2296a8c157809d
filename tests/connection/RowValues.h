#pragma once

#include <ostream>

#include "connection/SqlColumn.h"
#include "connection/SqlCursor.h"
#include "connection/SqlValue.h"

namespace dravik::test {

// The value of a column of the current row, read with the accessor its kind
// calls for.
inline SqlValue valueAt(const SqlRow& row, const SqlColumn& column, std::size_t index)
{
    if (row.isNull(index))
        return SqlNull {};
    switch (column.kind) {
    case SqlColumnKind::Text:
        return SqlText { row.asBytes(index) };
    case SqlColumnKind::Blob:
        return SqlBlob { row.asBytes(index), column.textBlob };
    case SqlColumnKind::Int16:
    case SqlColumnKind::Int32:
    case SqlColumnKind::Int64:
    case SqlColumnKind::Bcd:
    case SqlColumnKind::Boolean:
        return SqlScaledInt { row.asInt64(index), column.scale };
    case SqlColumnKind::Float:
        return row.asDouble(index);
    case SqlColumnKind::Date:
        return SqlDate { row.asDate(index) };
    case SqlColumnKind::Time:
        return SqlTime { row.asTime(index) };
    case SqlColumnKind::Timestamp:
        return row.asTimestamp(index);
    case SqlColumnKind::Unknown:
        break;
    }
    return SqlNull {};
}

} // namespace dravik::test

namespace dravik {

// For test failure output.
inline std::ostream& operator<<(std::ostream& out, const SqlValue& value)
{
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, SqlNull>)
                out << "NULL";
            else if constexpr (std::is_same_v<T, SqlScaledInt>)
                out << v.value << "e-" << v.scale;
            else if constexpr (std::is_same_v<T, double>)
                out << v;
            else if constexpr (std::is_same_v<T, SqlText>)
                out << "text \"" << v.bytes << '"';
            else if constexpr (std::is_same_v<T, SqlBlob>)
                out << (v.text ? "text" : "binary") << " BLOB of " << v.bytes.size() << " bytes";
            else if constexpr (std::is_same_v<T, SqlDate>)
                out << "day " << v.day;
            else if constexpr (std::is_same_v<T, SqlTime>)
                out << "ticks " << v.ticks;
            else
                out << "day " << v.day << " ticks " << v.ticks;
        },
        value);
    return out;
}

} // namespace dravik
