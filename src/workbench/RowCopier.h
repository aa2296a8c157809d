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
// for the whole result. Fields of an unknown type stay null.
class RowCopier {
public:
    RowCopier(const std::vector<SqlColumn>& columns, const std::vector<FieldDef>& fields);

    void copy(const SqlRow& row, RecordWriter& record) const;

private:
    enum class Access : std::uint8_t { skip, integer, real, bytes, date, time, timeStamp };
    struct Step {
        std::size_t column;
        Access access;
    };

    static Access accessFor(SqlColumnKind kind);

    std::vector<Step> steps_;
};

} // namespace dravik
