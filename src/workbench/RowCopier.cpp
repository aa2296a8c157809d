/*
 * Copies one driver row into a result record, column i into field i. The copy plan is built once
 * per result. The constructor picks an accessor for each column kind and skips unknown columns and
 * fields. Where the first row's value view has a form that accessor can read, it keeps that view
 * so copy reads the value directly. Otherwise copy reads it through the row with SqlRowColumn.
 * Null values are never written, so those fields keep whatever the record held, such as the nulls
 * from clearAll.
 */
#include "workbench/RowCopier.h"

#include "connection/SqlRowColumn.h"

namespace dravik {

RowCopier::RowCopier(
    const std::vector<SqlColumn>& columns, const std::vector<FieldDef>& fields, const SqlRow& row)
{
    // Stops at the shorter of the two lists, so extra columns or extra fields are left alone.
    for (std::size_t i = 0; i < columns.size() && i < fields.size(); ++i) {
        const Access access = accessFor(columns[i].kind);
        if (access == Access::skip || fields[i].type == FieldType::ftUnknown)
            continue;
        const SqlValueView view = row.valueView(i);
        // The default view passed when the form does not suit the accessor is what copy later
        // takes as reading through the row.
        steps_.push_back({ i, access, readsFrom(access, view.form()) ? view : SqlValueView() });
    }
}

bool RowCopier::readsFrom(Access access, SqlValueView::Form form)
{
    using Form = SqlValueView::Form;
    switch (access) {
    case Access::integer:
        // Integer access also reads boolean values, so a Boolean column fills an int16 field
        // through setInt64.
        return form == Form::int16 || form == Form::int32 || form == Form::int64 || form == Form::boolean;
    case Access::real:
        return form == Form::float32 || form == Form::float64;
    case Access::bytes:
        return form == Form::fixedText || form == Form::paddedText || form == Form::varyingText;
    case Access::date:
        // Date access accepts a timestamp form, and timestamp access accepts a date form, matching
        // the conversions RecordWriter allows between the two.
        return form == Form::date || form == Form::timestamp;
    case Access::time:
        return form == Form::time || form == Form::timestamp;
    case Access::timeStamp:
        return form == Form::timestamp || form == Form::date;
    case Access::skip:
        break;
    }
    return false;
}

RowCopier::Access RowCopier::accessFor(SqlColumnKind kind)
{
    switch (kind) {
    case SqlColumnKind::Int16:
    case SqlColumnKind::Int32:
    case SqlColumnKind::Int64:
    // Bcd columns use integer access, so their unscaled integer goes straight into a scaled64
    // field.
    case SqlColumnKind::Bcd:
    case SqlColumnKind::Boolean:
        return Access::integer;
    case SqlColumnKind::Float:
        return Access::real;
    case SqlColumnKind::Text:
    case SqlColumnKind::Blob:
        return Access::bytes;
    case SqlColumnKind::Date:
        return Access::date;
    case SqlColumnKind::Time:
        return Access::time;
    case SqlColumnKind::Timestamp:
        return Access::timeStamp;
    case SqlColumnKind::Unknown:
        break;
    }
    return Access::skip;
}

namespace {

// Takes the access as auto, so this helper can switch on RowCopier's private enum. Value may be a
// view or a SqlRowColumn, as long as it offers isNull and the as... readers.
template <typename Value> void put(const Value& value, std::size_t field, auto access, RecordWriter& record)
{
    using Access = decltype(access);
    // A null value leaves the field untouched.
    if (value.isNull())
        return;
    switch (access) {
    case Access::integer:
        return record.setInt64(field, value.asInt64());
    case Access::real:
        return record.setDouble(field, value.asDouble());
    case Access::bytes:
        return record.setBytes(field, value.asBytes());
    case Access::date:
        return record.setDate(field, value.asDate());
    case Access::time:
        return record.setTime(field, value.asTime());
    case Access::timeStamp:
        return record.setTimeStamp(field, value.asTimestamp());
    case Access::skip:
        return;
    }
}

} // namespace

void RowCopier::copy(const SqlRow& row, RecordWriter& record) const
{
    for (const Step& step : steps_) {
        // The column index doubles as the field index, since columns map to fields one to one.
        if (step.view.form() != SqlValueView::Form::none)
            put(step.view, step.column, step.access, record);
        else
            put(SqlRowColumn { row, step.column }, step.column, step.access, record);
    }
}

} // namespace dravik
