/*
 * Builds the parameterised insert, update and delete statements that write one record of a changes
 * packet back to a table. updateStatementFor chooses by the record's status; update and delete
 * locate the row with a where part built from the old values of the fields inWhereList admits,
 * while update and insert set the fields inSetList admits. Each "?" added to the lines gets a
 * matching parameter from parameterOf in the same order. Lists are written with a separator after
 * every item, and the last one is trimmed.
 */
#include "workbench/UpdateStatements.h"

#include "connection/SqlIdentifier.h"
#include "workbench/RowLayout.h"
#include "workbench/UpdateError.h"

namespace dravik {

namespace {

// Kinds that no generated statement can name: unknown, cursors and nested data.
bool isUnwritableType(FieldType type)
{
    switch (type) {
    case FieldType::ftUnknown:
    case FieldType::ftCursor:
    case FieldType::ftADT:
    case FieldType::ftArray:
    case FieldType::ftReference:
    case FieldType::ftDataSet:
        return true;
    default:
        return false;
    }
}

constexpr int kWhereSizeLimit = 8192;

std::string quotedColumn(const FieldDef& field, const std::string& quote)
{
    return quoteIdentifier(field.name, quote);
}

// Drops `tail` from the end of the last line.
void trimLast(std::vector<std::string>& lines, std::string_view tail)
{
    // Separators are written after every item and removed once here, so the loops need no
    // first-item test.
    std::string& last = lines.back();
    if (last.ends_with(tail))
        last.resize(last.size() - tail.size());
}

void appendWherePart(
    UpdateStatement& statement, const DeltaPacket& delta, std::size_t record, const UpdateTarget& target)
{
    statement.lines.emplace_back("where");
    bool any = false;
    for (std::size_t f = 0; f < delta.fields().size(); ++f) {
        const FieldDef& field = delta.fields()[f];
        if (!inWhereList(field))
            continue;
        any = true;
        const DeltaValue old = delta.oldValue(record, f);
        // A null old value is matched with "is null" and takes no parameter, because "= ?" bound
        // to null matches no row in SQL.
        if (old.isNull()) {
            statement.lines.push_back(" " + quotedColumn(field, target.quote) + " is null and");
        } else {
            statement.lines.push_back(" " + quotedColumn(field, target.quote) + " = ? and");
            statement.params.push_back(parameterOf(field, old));
        }
    }
    // Without a locating field the statement could not be tied to one row, so it is refused.
    if (!any)
        throw EUpdateError("Unable to find record.  No key specified");
    trimLast(statement.lines, " and");
}

std::optional<UpdateStatement> updateOf(
    const DeltaPacket& delta, std::size_t record, const UpdateTarget& target)
{
    UpdateStatement statement;
    statement.lines.push_back("update " + target.table + " " + " set");
    for (std::size_t f = 0; f < delta.fields().size(); ++f) {
        const FieldDef& field = delta.fields()[f];
        const DeltaValue value = delta.newValue(record, f);
        if (!inSetList(field, value))
            continue;
        statement.lines.push_back(" " + quotedColumn(field, target.quote) + " = ?,");
        statement.params.push_back(parameterOf(field, value));
    }
    // A statement holding only its "update ... set" line has nothing to set; no statement is
    // returned, and writeChange then sends nothing.
    if (statement.lines.size() == 1)
        return std::nullopt;
    trimLast(statement.lines, ",");
    // The where part comes after the set list, so its parameters follow the set parameters, in the
    // same order as the markers in the text.
    appendWherePart(statement, delta, record, target);
    return statement;
}

UpdateStatement insertOf(const DeltaPacket& delta, std::size_t record, const UpdateTarget& target)
{
    UpdateStatement statement;
    std::string columns = "  (";
    std::string markers = "  (";
    for (std::size_t f = 0; f < delta.fields().size(); ++f) {
        const FieldDef& field = delta.fields()[f];
        const DeltaValue value = delta.newValue(record, f);
        if (!inSetList(field, value))
            continue;
        columns += quotedColumn(field, target.quote) + ", ";
        markers += "?, ";
        statement.params.push_back(parameterOf(field, value));
    }
    // With no qualifying field both lists become "  ()"; otherwise the trailing ", " is removed
    // before the list is closed.
    for (std::string* list : { &columns, &markers }) {
        if (list->ends_with(", "))
            list->resize(list->size() - 2);
        *list += ")";
    }
    // The lines read, for example: "insert into T", "  (A, B)", "values", "  (?, ?)".
    statement.lines = { "insert into " + target.table, columns, "values", markers };
    return statement;
}

UpdateStatement deleteOf(const DeltaPacket& delta, std::size_t record, const UpdateTarget& target)
{
    UpdateStatement statement;
    statement.lines.push_back("delete from " + target.table + " ");
    appendWherePart(statement, delta, record, target);
    return statement;
}

} // namespace

std::string UpdateStatement::text() const
{
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return text;
}

bool inSetList(const FieldDef& field, const DeltaValue& newValue)
{
    // Auto-increment columns are never set, and unassigned new values mark fields the change left
    // alone.
    return (field.providerFlags & pfInUpdate) && !(field.providerFlags & pfHidden) && !field.readOnly
        && !isUnwritableType(field.type) && field.type != FieldType::ftAutoInc && !newValue.isUnassigned();
}

bool inWhereList(const FieldDef& field)
{
    return (field.providerFlags & pfInWhere) && !isUnwritableType(field.type) && !isBlobType(field.type)
        && dataSize(field) < kWhereSizeLimit;
}

SqlValue parameterOf(const FieldDef& field, const DeltaValue& value)
{
    // Unassigned values are bound as null too.
    if (value.isNull() || value.isUnassigned())
        return SqlNull {};
    switch (storageKindOf(field.type)) {
    case StorageKind::bytes:
        // The second member tells whether the large object holds text.
        if (isBlobType(field.type))
            return SqlBlob { value.asBytes(), isTextType(field.type) };
        return SqlText { value.asBytes() };
    case StorageKind::int16:
    case StorageKind::int32:
    case StorageKind::int64:
        // Plain integers go out as scaled integers with scale 0; decimals carry the field's scale,
        // so 12.34 stored as 1234 goes with scale 2.
        return SqlScaledInt { value.asInt64(), 0 };
    case StorageKind::scaled64:
        return SqlScaledInt { value.asInt64(), field.scale };
    case StorageKind::float64:
        return value.asDouble();
    case StorageKind::date:
        return SqlDate { value.asDate() };
    case StorageKind::time:
        return SqlTime { value.asTime() };
    case StorageKind::timeStamp:
        return value.asTimeStamp();
    // A field with no storage kind cannot be bound and ends in the throw below.
    case StorageKind::none:
        break;
    }
    throw EUpdateError("Invalid type conversion");
}

std::optional<UpdateStatement> updateStatementFor(
    const DeltaPacket& delta, std::size_t record, const UpdateTarget& target)
{
    // Unmodified records, the old halves of modifications, produce no statement.
    switch (delta.status(record)) {
    case UpdateStatus::usModified:
        return updateOf(delta, record, target);
    case UpdateStatus::usInserted:
        return insertOf(delta, record, target);
    case UpdateStatus::usDeleted:
        return deleteOf(delta, record, target);
    default:
        return std::nullopt;
    }
}

} // namespace dravik
