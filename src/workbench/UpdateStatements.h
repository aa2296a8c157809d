#pragma once

#include "connection/SqlValue.h"
#include "workbench/DeltaPacket.h"
#include "workbench/FieldDef.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dravik {

// What the statements of one apply are written against.
struct UpdateTarget {
    std::string table; // the table name, quoted already
    std::string quote; // the driver's identifier quote character; may be empty
};

// A generated statement: its lines, sent each followed by CR LF, and the
// values of its "?" markers in order. Byte values are views into the changes
// packet's records.
struct UpdateStatement {
    std::vector<std::string> lines;
    std::vector<SqlValue> params;

    std::string text() const;
};

// Whether a field goes into the set list of an update or the column list of
// an insert, given its new value (an update's unchanged fields do not).
bool inSetList(const FieldDef& field, const DeltaValue& newValue);
// Whether a field locates the row in the where list: never a large object,
// nor a value of 8192 bytes or more.
bool inWhereList(const FieldDef& field);
// The value as a parameter of the field's type; SqlNull for null.
SqlValue parameterOf(const FieldDef& field, const DeltaValue& value);

// The statement that writes record `record` of `delta`: an insert, an update
// (for the modified record, located by the old record before it) or a
// delete. Nothing for an update in which no field qualifies for the set
// list. Throws EUpdateError "Unable to find record.  No key specified" when
// no field can locate the row.
std::optional<UpdateStatement> updateStatementFor(
    const DeltaPacket& delta, std::size_t record, const UpdateTarget& target);

} // namespace dravik
