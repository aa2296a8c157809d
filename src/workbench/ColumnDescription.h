#pragma once

#include "connection/SqlColumn.h"
#include "workbench/FieldDef.h"

#include <vector>

namespace dravik {

// The field that a column of a query result becomes: its type by the column's
// kind, text sizes in the bytes the server sends (a CHAR(200) CHARACTER SET
// BIG_5 column delivers up to 400), CHAR fixed-length, NOT NULL required.
FieldDef describeField(const SqlColumn& column);

// The fields of a result, in column order; a name that an earlier field has
// gets "_1", "_2", ... appended.
std::vector<FieldDef> describeFields(const std::vector<SqlColumn>& columns);

} // namespace dravik
