/*
 * Test helpers that read a column value into an SqlValue according to the column's kind, and that
 * print SqlValue so failed comparisons show readable values.
 */
#pragma once

#include <ostream>

#include "connection/SqlColumn.h"
#include "connection/SqlCursor.h"
#include "connection/SqlRowColumn.h"
#include "connection/SqlValue.h"

namespace dravik::test {

// The value of a column, read with the accessor its kind calls for, from a
// view of its place or a column of the current row.
template <typename Value> SqlValue valueOf(const Value& value, const SqlColumn& column)
{
    // Null is checked before the kind, so a null column of any kind gives SqlNull.
    if (value.isNull())
        return SqlNull {};
    switch (column.kind) {
    case SqlColumnKind::Text:
        return SqlText { value.asBytes() };
    case SqlColumnKind::Blob:
        return SqlBlob { value.asBytes(), column.textBlob };
    case SqlColumnKind::Int16:
    case SqlColumnKind::Int32:
    case SqlColumnKind::Int64:
    case SqlColumnKind::Bcd:
    case SqlColumnKind::Boolean:
        // The integer kinds, Bcd and Boolean are all read as a 64-bit integer that carries the
        // column's scale. For example, 1234 with scale 2 stands for 12.34.
        return SqlScaledInt { value.asInt64(), column.scale };
    case SqlColumnKind::Float:
        return value.asDouble();
    case SqlColumnKind::Date:
        return SqlDate { value.asDate() };
    case SqlColumnKind::Time:
        return SqlTime { value.asTime() };
    case SqlColumnKind::Timestamp:
        return value.asTimestamp();
    // Unknown, like any kind not listed, falls through to SqlNull below.
    case SqlColumnKind::Unknown:
        break;
    }
    return SqlNull {};
}

inline SqlValue valueAt(const SqlRow& row, const SqlColumn& column, std::size_t index)
{
    // Wraps the row and the index in a SqlRowColumn, so the current row is read by the same rules
    // as a view of a column's place.
    return valueOf(SqlRowColumn { row, index }, column);
}

} // namespace dravik::test

namespace dravik {

// For test failure output.
inline std::ostream& operator<<(std::ostream& out, const SqlValue& value)
{
    // Each alternative is printed in its own form. The last else covers any alternative not
    // matched above, which must have day and ticks members, such as the timestamp value.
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
