/*
 * Holds the values bound to a prepared statement's input parameters and turns them into XSQLVAR
 * settings just before a run. describe records each parameter's described type and resets every
 * slot to unbound. bind converts one SqlValue into a Value that carries its own type, scale,
 * length and storage. apply writes BLOB values to the server and points each descriptor variable
 * into values_, so a bind made after apply needs another apply before the next execute.
 */
#include "connection/firebird/FirebirdParameters.h"

#include "connection/SqlDriverError.h"
#include "connection/firebird/FirebirdConnection.h"
#include "connection/firebird/FirebirdDates.h"

#include <cstring>

namespace dravik {

namespace {

// Each putSegment carries at most this many bytes, which fits its unsigned short length: 70000
// bytes go as 32768, 32768 and 4464.
constexpr std::size_t kSegmentSize = 32768;

template <typename T> void store(unsigned char (&scalar)[8], T value)
{
    static_assert(sizeof(T) <= 8);
    std::memcpy(scalar, &value, sizeof value);
}

// The low bit of a Firebird type is the nullable flag, so masking it lets SQL_BLOB and SQL_BLOB|1
// match alike.
bool isBlobType(short type)
{
    return (type & ~1) == SQL_BLOB;
}

bool isTextType(short type)
{
    return (type & ~1) == SQL_TEXT || (type & ~1) == SQL_VARYING;
}

} // namespace

void FirebirdParameters::describe(const FirebirdDescriptor& input)
{
    described_.clear();
    for (std::size_t i = 0; i < input.size(); ++i) {
        const XSQLVAR& var = input[i];
        described_.push_back({ var.sqltype, var.sqlsubtype, var.sqlscale, var.sqllen });
    }
    // Every slot restarts unbound, which drops any value bound under an earlier description.
    values_.assign(described_.size(), Value {});
}

void FirebirdParameters::bindBytes(
    Value& value, const Described& described, std::string_view bytes, bool asBlob)
{
    value.bytes.assign(bytes);
    value.blob = asBlob;
    value.inBytes = !asBlob;
    if (asBlob) {
        value.type = SQL_BLOB | 1;
        // A BLOB is sent as the 8-byte id that apply later stores in scalar, so the length is the
        // id's size.
        value.length = sizeof(ISC_QUAD);
        return;
    }
    // 32767 is the largest length the short field holds.
    if (bytes.size() > 32767)
        throw SqlDriverError(SqlStatus::InvalidParameter, "Text value longer than 32767 bytes");
    // Setting the low bit marks the variable nullable so that its indicator is read; every type
    // set in bind does the same.
    value.type = SQL_TEXT | 1;
    value.length = static_cast<short>(bytes.size());
    // Keeping the parameter's own character set spares the server a conversion.
    value.subtype = isTextType(described.type) ? described.subtype : 0;
}

void FirebirdParameters::bind(std::size_t index, const SqlValue& sqlValue)
{
    if (index >= values_.size())
        throw SqlDriverError(SqlStatus::InvalidParameter, "No parameter " + std::to_string(index + 1));
    const Described& described = described_[index];
    Value value;
    value.bound = true;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, SqlNull>) {
                // An indicator of -1 sends NULL, but the variable still gets the described type
                // and a zero-filled buffer of that type's size to point at.
                value.indicator = -1;
                value.type = static_cast<short>(described.type | 1);
                value.subtype = described.subtype;
                value.scale = described.scale;
                value.length = described.length;
                XSQLVAR var {};
                var.sqltype = described.type;
                var.sqllen = described.length;
                value.bytes.assign(valueSize(var), '\0');
                value.inBytes = true;
            } else if constexpr (std::is_same_v<T, SqlScaledInt>) {
                // The server converts no number to a boolean.
                if ((described.type & ~1) == SQL_BOOLEAN) {
                    value.type = SQL_BOOLEAN | 1;
                    value.length = 1;
                    store(value.scalar, static_cast<FB_BOOLEAN>(v.value != 0 ? 1 : 0));
                    return;
                }
                value.type = SQL_INT64 | 1;
                // The sign flips between the two scales: a value of 1234 with scale 2 goes out
                // with sqlscale -2, that is 12.34.
                value.scale = static_cast<short>(-v.scale);
                value.length = 8;
                store(value.scalar, static_cast<ISC_INT64>(v.value));
            } else if constexpr (std::is_same_v<T, double>) {
                value.type = SQL_DOUBLE | 1;
                value.length = 8;
                store(value.scalar, v);
            } else if constexpr (std::is_same_v<T, SqlText>) {
                // Text becomes a new BLOB only for a BLOB parameter and otherwise goes inline.
                bindBytes(value, described, v.bytes, isBlobType(described.type));
            } else if constexpr (std::is_same_v<T, SqlBlob>) {
                // Bytes go inline only to a text parameter; any other parameter gets a new BLOB.
                bindBytes(value, described, v.bytes, !isTextType(described.type));
            } else if constexpr (std::is_same_v<T, SqlDate>) {
                value.type = SQL_TYPE_DATE | 1;
                value.length = 4;
                store(value.scalar, static_cast<ISC_DATE>(firebirdDateOf(v.day)));
            } else if constexpr (std::is_same_v<T, SqlTime>) {
                value.type = SQL_TYPE_TIME | 1;
                value.length = 4;
                store(value.scalar, static_cast<ISC_TIME>(v.ticks));
            } else {
                // Every remaining alternative is packed as one ISC_TIMESTAMP of converted day and
                // unchanged ticks.
                value.type = SQL_TIMESTAMP | 1;
                value.length = 8;
                store(value.scalar, ISC_TIMESTAMP { firebirdDateOf(v.day), v.ticks });
            }
        },
        sqlValue);
    values_[index] = std::move(value);
}

ISC_QUAD FirebirdParameters::writeBlob(
    const Value& value, FirebirdConnection& connection, FirebirdTransaction& transaction)
{
    const FirebirdClient& client = connection.client();
    // If a check throws before closeBlob, the owner cancels the BLOB when it goes out of scope.
    FirebirdBlob blob(client);
    ISC_QUAD id {};
    FirebirdStatus status;
    client.createBlob(
        status, connection.attachment(), transaction.address(), blob.address(), &id, 0, nullptr);
    client.check(status);
    // An empty value makes no putSegment call and yields an empty BLOB.
    for (std::size_t at = 0; at < value.bytes.size(); at += kSegmentSize) {
        const std::size_t length = std::min(kSegmentSize, value.bytes.size() - at);
        client.putSegment(
            status, blob.address(), static_cast<unsigned short>(length), value.bytes.data() + at);
        client.check(status);
    }
    client.closeBlob(status, blob.address());
    client.check(status);
    return id;
}

void FirebirdParameters::apply(
    FirebirdDescriptor& input, FirebirdConnection& connection, FirebirdTransaction& transaction)
{
    for (std::size_t i = 0; i < values_.size(); ++i) {
        Value& value = values_[i];
        // Unbound parameters are caught here rather than at bind time.
        if (!value.bound)
            throw SqlDriverError(
                SqlStatus::InvalidParameter, "No value for parameter " + std::to_string(i + 1));
        XSQLVAR& var = input[i];
        var.sqltype = value.type;
        var.sqlsubtype = value.subtype;
        var.sqlscale = value.scale;
        var.sqllen = value.length;
        var.sqlind = &value.indicator;
        if (value.blob)
            store(value.scalar, writeBlob(value, connection, transaction));
        var.sqldata = value.inBytes ? value.bytes.data() : reinterpret_cast<ISC_SCHAR*>(value.scalar);
    }
}

} // namespace dravik
