/*
 * Turns the columns a query describes into field descriptions. Each column's kind picks a field
 * type; text, decimal and float columns also set size, precision and scale. A column that is not
 * nullable makes the field required unless its type is unknown. describeFields keeps the column
 * order and passes each name through uniqueFieldName, checked against the fields already made.
 */
#include "workbench/ColumnDescription.h"

#include "workbench/UniqueFieldName.h"

#include <algorithm>

namespace dravik {

namespace {

constexpr int kFloatDisplayDigits = 15;
constexpr int kLargestBcdPrecision = 14;
constexpr int kLargestBcdScale = 4;
constexpr int kLargestFmtBcdPrecision = 32;

// A decimal's precision and scale: a precision below the scale is raised to
// it; beyond what a BCD field holds it becomes a large decimal, whose
// precision stops at 32 (38 digits with scale 0 or 38 become 32, 8).
void describeDecimal(const SqlColumn& column, FieldDef& field)
{
    // A negative scale counts by its size, and a precision below the scale is raised to it:
    // precision 10 with scale -12 gives 12, 12, which is too large a scale for a BCD field.
    field.scale = std::abs(column.scale);
    field.precision = std::max(column.precision, field.scale);
    // For example 14, 4 stays a BCD field, while 15, 2 or 10, 5 becomes a large decimal.
    if (field.precision <= kLargestBcdPrecision && field.scale <= kLargestBcdScale) {
        field.type = FieldType::ftBCD;
        return;
    }
    field.type = FieldType::ftFMTBcd;
    // Only these two 38-digit forms become 32, 8; any other 38-digit column goes through the caps
    // below.
    if (field.precision == 38 && (field.scale == 0 || field.scale == 38)) {
        field.precision = kLargestFmtBcdPrecision;
        field.scale = 8;
    }
    // For example 40, 10 becomes 32, 10, and 36, 35 becomes 32, 32, since the scale may not pass
    // the capped precision.
    field.precision = std::min(field.precision, kLargestFmtBcdPrecision);
    field.scale = std::min(field.scale, field.precision);
}

void describeText(const SqlColumn& column, FieldDef& field)
{
    // Without a known byte length the field keeps the type it was created with.
    if (column.byteLength <= 0)
        return; // unknown
    field.type = FieldType::ftString;
    field.size = column.byteLength;
    field.fixedLength = column.fixedLength;
}

FieldType simpleType(SqlColumnKind kind)
{
    switch (kind) {
    case SqlColumnKind::Int16:
        return FieldType::ftSmallint;
    case SqlColumnKind::Int32:
        return FieldType::ftInteger;
    case SqlColumnKind::Int64:
        return FieldType::ftLargeint;
    case SqlColumnKind::Date:
        return FieldType::ftDate;
    case SqlColumnKind::Time:
        return FieldType::ftTime;
    case SqlColumnKind::Timestamp:
        return FieldType::ftDateTime;
    case SqlColumnKind::Boolean:
        return FieldType::ftBoolean;
    default:
        return FieldType::ftUnknown;
    }
}

} // namespace

FieldDef describeField(const SqlColumn& column)
{
    FieldDef field;
    field.name = column.name;
    field.readOnly = column.readOnly;
    switch (column.kind) {
    case SqlColumnKind::Text:
        describeText(column, field);
        break;
    case SqlColumnKind::Bcd:
        describeDecimal(column, field);
        break;
    case SqlColumnKind::Float:
        field.type = FieldType::ftFloat;
        // Floats always get 15 display digits, whatever the column reports.
        field.precision = kFloatDisplayDigits;
        break;
    case SqlColumnKind::Blob:
        field.type = column.textBlob ? FieldType::ftMemo : FieldType::ftBlob;
        break;
    default:
        field.type = simpleType(column.kind);
        break;
    }
    // A field that can hold no value cannot be required to have one.
    field.required = !column.nullable && field.type != FieldType::ftUnknown;
    return field;
}

std::vector<FieldDef> describeFields(const std::vector<SqlColumn>& columns)
{
    std::vector<FieldDef> fields;
    fields.reserve(columns.size());
    for (const SqlColumn& column : columns) {
        FieldDef field = describeField(column);
        // The name is checked against the fields made so far, so only earlier fields count.
        field.name = uniqueFieldName(field.name, fields);
        fields.push_back(std::move(field));
    }
    return fields;
}

} // namespace dravik
