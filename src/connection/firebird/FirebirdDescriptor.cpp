/*
 * Holds an XSQLDA laid out in a vector of max_align_t slots, together with the data and
 * null-indicator storage its variables point at, and maps each described variable to an SqlColumn.
 * makeRoom sizes and zeroes the area for a given count of variables and marks its version. Once
 * the variables have been described, allocateBuffers gives each one an aligned slice of a single
 * buffer and an indicator of its own. describeColumn reads a variable's type, scale, subtype and
 * length into the driver's column kinds. Each makeRoom replaces the area, so allocateBuffers must
 * follow the last one.
 */
#include "connection/firebird/FirebirdDescriptor.h"

#include <algorithm>
#include <cstring>

namespace dravik {

namespace {

constexpr std::size_t align = alignof(std::max_align_t);

// Rounds up to whole slots; e.g. with 16-byte slots, 33 bytes need 3.
std::size_t slotsFor(std::size_t bytes)
{
    return (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
}

// The most bytes one character takes in a character set, by its number.
int bytesPerCharacter(int charset)
{
    // The caller passes only the low byte of the subtype; any character set not listed counts one
    // byte per character.
    switch (charset) {
    case 3: // UNICODE_FSS
        return 3;
    case 4: // UTF8
    case 69: // GB18030
        return 4;
    case 5: // SJIS_0208
    case 6: // EUCJ_0208
    case 44: // KSC_5601
    case 56: // BIG_5
    case 57: // GB_2312
    case 67: // GBK
    case 68: // CP943C
        return 2;
    default:
        return 1;
    }
}

SqlColumnKind integerKind(const XSQLVAR& var)
{
    // Subtypes 1 and 2 are NUMERIC and DECIMAL columns stored as integers.
    if (var.sqlscale != 0 || var.sqlsubtype == 1 || var.sqlsubtype == 2)
        return SqlColumnKind::Bcd;
    switch (var.sqltype & ~1) {
    case SQL_SHORT:
        return SqlColumnKind::Int16;
    case SQL_LONG:
        return SqlColumnKind::Int32;
    default:
        return SqlColumnKind::Int64;
    }
}

// The declared precision is not in the description, and the server does not
// hold a value to it (a NUMERIC(4,2) takes 327.67): report the digits the
// storage can hold, so every stored value fits its field.
int integerPrecision(const XSQLVAR& var)
{
    switch (var.sqltype & ~1) {
    case SQL_SHORT:
        return 5;
    case SQL_LONG:
        return 10;
    default:
        return 19;
    }
}

void describeText(const XSQLVAR& var, SqlColumn& column)
{
    column.kind = SqlColumnKind::Text;
    column.byteLength = var.sqllen;
    // Turns the byte length into characters; e.g. a UTF8 column of 40 bytes has length 10.
    column.length = var.sqllen / bytesPerCharacter(var.sqlsubtype & 0xFF);
    column.fixedLength = (var.sqltype & ~1) == SQL_TEXT;
}

} // namespace

FirebirdDescriptor::FirebirdDescriptor()
{
    // Starts with room for one variable, so area() is valid before anything is described.
    makeRoom(1);
}

XSQLDA* FirebirdDescriptor::area() const noexcept
{
    return reinterpret_cast<XSQLDA*>(const_cast<std::max_align_t*>(storage_.data()));
}

void FirebirdDescriptor::makeRoom(std::size_t count)
{
    // A count of zero still gets room for one variable.
    const auto vars = static_cast<short>(std::max<std::size_t>(count, 1));
    // assign zeroes every slot, so the area starts cleared and earlier pointers into it are no
    // longer valid.
    storage_.assign(slotsFor(XSQLDA_LENGTH(vars)), std::max_align_t {});
    area()->version = SQLDA_VERSION1;
    area()->sqln = vars;
}

std::size_t valueSize(const XSQLVAR& var)
{
    switch (var.sqltype & ~1) {
    case SQL_TEXT:
        return static_cast<std::size_t>(var.sqllen);
    case SQL_VARYING:
        return static_cast<std::size_t>(var.sqllen) + sizeof(short);
    case SQL_BOOLEAN:
        return 1;
    case SQL_SHORT:
        return sizeof(short);
    case SQL_LONG:
    case SQL_FLOAT:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
        return 4;
    // The remaining types named in this file, such as SQL_INT64, SQL_DOUBLE, SQL_TIMESTAMP and a
    // BLOB id, take 8 bytes.
    default:
        return 8;
    }
}

void FirebirdDescriptor::allocateBuffers()
{
    const std::size_t count = size();
    std::vector<std::size_t> offsets(count);
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        XSQLVAR& var = (*this)[i];
        const short nullable = var.sqltype & 1;
        // The server converts it on the way out.
        if ((var.sqltype & ~1) == SQL_D_FLOAT) {
            var.sqltype = static_cast<short>(SQL_DOUBLE | nullable);
        }
        offsets[i] = total;
        // Each slice is rounded up to the alignment, and a zero size still takes one unit; e.g.
        // with 16-byte alignment a SMALLINT takes 16 bytes and a 22-byte VARYING value takes 32.
        total += (std::max<std::size_t>(valueSize(var), 1) + align - 1) / align * align;
    }
    buffers_.assign(slotsFor(total), std::max_align_t {});
    // One indicator per variable, each starting at 0, which reads as not null.
    indicators_.assign(count, 0);
    // The pointers are set only after the single allocation, since assigning buffers_ again would
    // move the data.
    auto* base = reinterpret_cast<char*>(buffers_.data());
    for (std::size_t i = 0; i < count; ++i) {
        (*this)[i].sqldata = base + offsets[i];
        (*this)[i].sqlind = &indicators_[i];
    }
}

SqlColumn describeColumn(const XSQLVAR& var)
{
    SqlColumn column;
    // An alias given in the query names the column; otherwise the column keeps its own name.
    column.name = var.aliasname_length > 0
        ? std::string(var.aliasname, static_cast<std::size_t>(var.aliasname_length))
        : std::string(var.sqlname, static_cast<std::size_t>(var.sqlname_length));
    column.nullable = (var.sqltype & 1) != 0;
    switch (var.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING:
        describeText(var, column);
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        column.kind = integerKind(var);
        // sqlscale is negative for decimal places, so its sign is flipped; e.g. sqlscale -2 gives
        // scale 2.
        column.scale = -var.sqlscale;
        if (column.kind == SqlColumnKind::Bcd)
            column.precision = integerPrecision(var);
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        column.kind = SqlColumnKind::Float;
        break;
    case SQL_TYPE_DATE:
        column.kind = SqlColumnKind::Date;
        break;
    case SQL_TYPE_TIME:
        column.kind = SqlColumnKind::Time;
        break;
    case SQL_TIMESTAMP:
        column.kind = SqlColumnKind::Timestamp;
        break;
    case SQL_BLOB:
        column.kind = SqlColumnKind::Blob;
        // Subtype 1 marks a text BLOB.
        column.textBlob = var.sqlsubtype == 1;
        break;
    case SQL_BOOLEAN:
        column.kind = SqlColumnKind::Boolean;
        break;
    default:
        // Any other type leaves kind as SqlColumn starts it.
        break;
    }
    return column;
}

} // namespace dravik
