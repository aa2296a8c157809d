#pragma once

#include "connection/SqlColumn.h"
#include "connection/SqlCursor.h"
#include "workbench/FieldDef.h"
#include "workbench/RecordWriter.h"

#include <cstdint>
#include <vector>

namespace dravik {

// Copies the values of a driver row into a record of the result set, column i
// into field i, each with the accessor its column kind calls for, chosen once
// for the whole result. Fields of an unknown type stay null. Where the driver
// tells where a value lies in its row buffer, the value is read from there,
// with no call through the driver for each value.
class RowCopier {
public:
    // `row` is the row every copy reads: the places of its values are taken once.
    RowCopier(const std::vector<SqlColumn>& columns, const std::vector<FieldDef>& fields, const SqlRow& row);

    void copy(const SqlRow& row, RecordWriter& record) const;

private:
    enum class Access : std::uint8_t { skip, integer, real, bytes, date, time, timeStamp };
    struct Step {
        std::size_t column;
        Access access;
        SqlValueView view; // Form::none: read through the row
    };

    static Access accessFor(SqlColumnKind kind);
    static bool readsFrom(Access access, SqlValueView::Form form);

    std::vector<Step> steps_;
};

} // namespace dravik
