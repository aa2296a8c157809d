#include "workbench/RowCopier.h"

namespace dravik {

RowCopier::RowCopier(const std::vector<SqlColumn>& columns, const std::vector<FieldDef>& fields)
{
    for (std::size_t i = 0; i < columns.size() && i < fields.size(); ++i) {
        const Access access = accessFor(columns[i].kind);
        if (access != Access::skip && fields[i].type != FieldType::ftUnknown)
            steps_.push_back({ i, access });
    }
}

RowCopier::Access RowCopier::accessFor(SqlColumnKind kind)
{
    switch (kind) {
    case SqlColumnKind::Int16:
    case SqlColumnKind::Int32:
    case SqlColumnKind::Int64:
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

void RowCopier::copy(const SqlRow& row, RecordWriter& record) const
{
    for (const Step& step : steps_) {
        const std::size_t c = step.column;
        if (row.isNull(c))
            continue;
        switch (step.access) {
        case Access::integer:
            record.setInt64(c, row.asInt64(c));
            break;
        case Access::real:
            record.setDouble(c, row.asDouble(c));
            break;
        case Access::bytes:
            record.setBytes(c, row.asBytes(c));
            break;
        case Access::date:
            record.setDate(c, row.asDate(c));
            break;
        case Access::time:
            record.setTime(c, row.asTime(c));
            break;
        case Access::timeStamp:
            record.setTimeStamp(c, row.asTimestamp(c));
            break;
        case Access::skip:
            break;
        }
    }
}

} // namespace dravik
