/*
 * Reads the result rows of a prepared Firebird statement straight from the XSQLVAR buffers the
 * statement owns. The constructor resolves one null indicator per column and lists the BLOB
 * columns. fetch has the client fill those buffers with the next row, then reads the contents of
 * each BLOB column into blobs_, using the cursor's own transaction or else the connection's. The
 * as* accessors decode a column's raw bytes by its SQL type and throw for a type they do not read,
 * while valueView describes the raw buffer without converting it. Destroying the cursor closes the
 * statement's cursor and commits the cursor's own transaction.
 */
#include "connection/firebird/FirebirdCursor.h"

#include "connection/SqlDriverError.h"
#include "connection/firebird/FirebirdConnection.h"
#include "connection/firebird/FirebirdDates.h"
#include "connection/firebird/FirebirdStatement.h"

#include <cmath>
#include <cstring>

namespace dravik {

namespace {

// The largest segment one getSegment call can hand back, since its length is an unsigned short.
constexpr unsigned short kSegmentSize = 65535;

// Copies with memcpy rather than casting sqldata, which keeps the read well defined for any T;
// offset picks a field inside the value, such as the time half of a timestamp.
template <typename T> T load(const XSQLVAR& var, std::size_t offset = 0)
{
    T value;
    std::memcpy(&value, var.sqldata + offset, sizeof value);
    return value;
}

[[noreturn]] void wrongKind()
{
    throw SqlDriverError(SqlStatus::InvalidFieldType, "");
}

// Indicators shared by every cursor: 0 reads as not null and -1 as null under isNull's test for a
// negative value.
constexpr short kNotNull = 0;
constexpr short kAlwaysNull = -1;

} // namespace

FirebirdCursor::FirebirdCursor(FirebirdStatement& statement, std::optional<FirebirdTransaction> own)
    : statement_(statement)
    , own_(std::move(own))
    , blobs_(statement.columns().size())
    , trimChar_(statement.connection().trimChar())
{
    const std::vector<SqlColumn>& columns = statement.columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const XSQLVAR& var = statement.output()[i];
        if (columns[i].kind == SqlColumnKind::Unknown)
            nullIndicators_.push_back(&kAlwaysNull);
        else
            nullIndicators_.push_back((var.sqltype & 1) ? var.sqlind : &kNotNull);
        if (columns[i].kind == SqlColumnKind::Blob)
            blobColumns_.push_back(i);
    }
}

FirebirdCursor::~FirebirdCursor()
{
    // The statement's cursor is closed first, so the commit ends a transaction nothing still reads
    // from. The commit status is never checked, so the destructor does not throw.
    statement_.closeCursor();
    if (own_) {
        // A failed commit leaves the handle to its rollback.
        FirebirdStatus status;
        statement_.connection().client().commitTransaction(status, own_->address());
    }
}

const std::vector<SqlColumn>& FirebirdCursor::columns() const
{
    return statement_.columns();
}

bool FirebirdCursor::fetch()
{
    // Once the end is reached, fetch keeps returning false without calling the client again.
    if (atEnd_)
        return false;
    const FirebirdClient& client = statement_.connection().client();
    FirebirdStatus status;
    const ISC_STATUS result = client.fetch(
        status, statement_.handle(), statement_.connection().dialect(), statement_.output().get());
    // A result of 100 means no more rows and ends the cursor; any other result goes to check,
    // which throws only when the status vector holds an error.
    if (result == 100) {
        atEnd_ = true;
        return false;
    }
    client.check(status);
    // A BLOB column's row value is only an id; the contents are read now, while the ids match this
    // row, so the accessors can return them later.
    for (const std::size_t column : blobColumns_)
        readBlob(column);
    return true;
}

void FirebirdCursor::readBlob(std::size_t column)
{
    std::string& value = blobs_[column];
    value.clear();
    if (isNull(column))
        return;
    FirebirdConnection& connection = statement_.connection();
    const FirebirdClient& client = connection.client();
    // The cursor's own transaction comes first; without one the BLOB is read in the connection's
    // transaction, which must still be active.
    FirebirdTransaction* transaction = own_ ? &*own_ : connection.activeTransaction();
    if (!transaction)
        throw SqlDriverError(SqlStatus::InvalidHandle, "The cursor's transaction has ended");
    auto id = load<ISC_QUAD>(variable(column));
    FirebirdBlob blob(client);
    FirebirdStatus status;
    client.openBlob(status, connection.attachment(), transaction->address(), blob.address(), &id, 0, nullptr);
    client.check(status);
    const std::size_t limit = connection.blobLimit();
    // Each pass grows value by one segment, reads into the new tail, then trims it to what
    // arrived; e.g. with no limit, a 100000-byte BLOB read in full segments takes 65535 and then
    // 34465 bytes before the end is reported.
    for (;;) {
        const std::size_t had = value.size();
        value.resize(had + kSegmentSize);
        unsigned short got = 0;
        const ISC_STATUS result
            = client.getSegment(status, blob.address(), &got, kSegmentSize, value.data() + had);
        value.resize(had + got);
        if (result == isc_segstr_eof)
            break;
        // isc_segment only says the segment did not fit the buffer and the rest follows on the
        // next call; it is not an error.
        if (result != 0 && result != isc_segment)
            client.check(status);
        // The value is cut to exactly the limit; e.g. a limit of 65536 bytes stops after the
        // second segment and trims 131070 bytes to 65536.
        if (limit != 0 && value.size() >= limit) {
            value.resize(limit);
            break;
        }
    }
    client.closeBlob(status, blob.address());
}

const XSQLVAR& FirebirdCursor::variable(std::size_t column) const
{
    // blobs_ has one entry per column, so its size bounds the index; the message counts columns
    // from 1.
    if (column >= blobs_.size())
        throw SqlDriverError(SqlStatus::InvalidParameter, "No column " + std::to_string(column + 1));
    return statement_.output()[column];
}

bool FirebirdCursor::isNull(std::size_t column) const
{
    // nullIndicators_ also has one entry per column, so variable throws for the same out-of-range
    // index.
    if (column >= nullIndicators_.size())
        variable(column); // throws
    return *nullIndicators_[column] < 0;
}

std::int64_t FirebirdCursor::asInt64(std::size_t column) const
{
    const XSQLVAR& var = variable(column);
    // The low bit of sqltype only marks a nullable column, so it is masked off before the type is
    // matched.
    switch (var.sqltype & ~1) {
    case SQL_SHORT:
        return load<std::int16_t>(var);
    case SQL_LONG:
        return load<std::int32_t>(var);
    case SQL_INT64:
        return load<std::int64_t>(var);
    case SQL_BOOLEAN:
        // Any non-zero boolean reads as 1.
        return load<FB_BOOLEAN>(var) != 0 ? 1 : 0;
    default:
        wrongKind();
    }
}

double FirebirdCursor::asDouble(std::size_t column) const
{
    const XSQLVAR& var = variable(column);
    switch (var.sqltype & ~1) {
    case SQL_FLOAT:
        return load<float>(var);
    case SQL_DOUBLE:
        return load<double>(var);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A scaled integer is the stored integer times ten to the power of sqlscale; e.g. 12345
        // with sqlscale -2 gives 123.45.
        return static_cast<double>(asInt64(column)) * std::pow(10.0, var.sqlscale);
    default:
        wrongKind();
    }
}

std::string_view FirebirdCursor::asBytes(std::size_t column) const
{
    const XSQLVAR& var = variable(column);
    switch (var.sqltype & ~1) {
    case SQL_TEXT: {
        const std::string_view text(var.sqldata, static_cast<std::size_t>(var.sqllen));
        // A CHAR value fills all sqllen bytes; trimChar_ picks the view without trailing blanks.
        return trimChar_ ? withoutTrailingBlanks(text) : text;
    }
    case SQL_VARYING:
        // A VARYING value is a two-byte length followed by the bytes; e.g. a length of 3 gives the
        // three bytes after it.
        return { var.sqldata + sizeof(short), static_cast<std::size_t>(load<std::uint16_t>(var)) };
    case SQL_BLOB:
        // The contents fetch read for this row, or empty when the value is null.
        return blobs_[column];
    default:
        wrongKind();
    }
}

std::int32_t FirebirdCursor::asDate(std::size_t column) const
{
    const XSQLVAR& var = variable(column);
    switch (var.sqltype & ~1) {
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
        // A timestamp begins with its date, so offset 0 reads the date for both types.
        return dayNumberOf(load<ISC_DATE>(var));
    default:
        wrongKind();
    }
}

std::uint32_t FirebirdCursor::asTime(std::size_t column) const
{
    const XSQLVAR& var = variable(column);
    switch (var.sqltype & ~1) {
    case SQL_TYPE_TIME:
        return load<ISC_TIME>(var);
    case SQL_TIMESTAMP:
        return load<ISC_TIME>(var, sizeof(ISC_DATE));
    default:
        wrongKind();
    }
}

DayTicks FirebirdCursor::asTimestamp(std::size_t column) const
{
    const XSQLVAR& var = variable(column);
    switch (var.sqltype & ~1) {
    case SQL_TIMESTAMP:
        return { dayNumberOf(load<ISC_DATE>(var)), load<ISC_TIME>(var, sizeof(ISC_DATE)) };
    case SQL_TYPE_DATE:
        // A plain date is given tick 0, midnight, as its time.
        return { dayNumberOf(load<ISC_DATE>(var)), 0 };
    default:
        wrongKind();
    }
}

SqlValueView FirebirdCursor::valueView(std::size_t column) const
{
    using Form = SqlValueView::Form;
    // An out-of-range column or a kind the driver does not read gives an empty view rather than an
    // exception.
    if (column >= nullIndicators_.size() || statement_.columns()[column].kind == SqlColumnKind::Unknown)
        return {};
    const XSQLVAR& var = statement_.output()[column];
    const auto view = [&](Form form, std::uint32_t length = 0, std::int32_t dayOffset = 0) {
        // Passes the raw buffer address and the column's null indicator; only fixed text sets a
        // length, and only the date forms set a day offset.
        return SqlValueView(form, var.sqldata, nullIndicators_[column], length, dayOffset);
    };
    switch (var.sqltype & ~1) {
    case SQL_SHORT:
        return view(Form::int16);
    case SQL_LONG:
        return view(Form::int32);
    case SQL_INT64:
        return view(Form::int64);
    case SQL_BOOLEAN:
        return view(Form::boolean);
    case SQL_FLOAT:
        return view(Form::float32);
    case SQL_DOUBLE:
        return view(Form::float64);
    case SQL_TEXT:
        return view(trimChar_ ? Form::paddedText : Form::fixedText, static_cast<std::uint32_t>(var.sqllen));
    case SQL_VARYING:
        return view(Form::varyingText);
    case SQL_TYPE_DATE:
        // The day offset lets the reader turn the client's day numbers into driver day numbers the
        // way dayNumberOf does.
        return view(Form::date, 0, kFirebirdDayOffset);
    case SQL_TYPE_TIME:
        return view(Form::time);
    case SQL_TIMESTAMP:
        return view(Form::timestamp, 0, kFirebirdDayOffset);
    // BLOB columns land here, since their contents live in blobs_ rather than in sqldata.
    default:
        return {};
    }
}

} // namespace dravik
