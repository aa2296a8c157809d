#pragma once

#include "connection/SqlColumn.h"
#include "connection/SqlValue.h"
#include "connection/SqlValueView.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace dravik {

// Typed access to the values of the current row, by column index. Cheap: no
// accessor allocates. A null value reads as 0 or empty. Reading a column as a
// kind it is not throws SqlDriverError (InvalidFieldType).
class SqlRow {
public:
    virtual ~SqlRow() = default;

    virtual bool isNull(std::size_t column) const = 0;
    // Int16, Int32, Int64 and Bcd: the integer, scaled by the column's scale;
    // Boolean: 1 or 0.
    virtual std::int64_t asInt64(std::size_t column) const = 0;
    // Float; the integer kinds too, with their scale applied.
    virtual double asDouble(std::size_t column) const = 0;
    // Text and Blob; the view stays valid until the next fetch.
    virtual std::string_view asBytes(std::size_t column) const = 0;
    // Date, and the day of a Timestamp.
    virtual std::int32_t asDate(std::size_t column) const = 0;
    // Time, and the time of day of a Timestamp.
    virtual std::uint32_t asTime(std::size_t column) const = 0;
    virtual DayTicks asTimestamp(std::size_t column) const = 0;

    // Where the column's value lies for every row; Form::none when the driver
    // has no such place for it (a BLOB), or no column has that index.
    virtual SqlValueView valueView(std::size_t /*column*/) const { return {}; }
};

// A forward-only cursor over a query's rows, BLOB values fetched whole. It
// belongs to the statement that opened it and must not outlive it; destroying
// it closes it on the server.
class SqlCursor : public SqlRow {
public:
    virtual const std::vector<SqlColumn>& columns() const = 0;
    // Moves to the next row (the first, on the first call); false at the end.
    virtual bool fetch() = 0;
};

} // namespace dravik
