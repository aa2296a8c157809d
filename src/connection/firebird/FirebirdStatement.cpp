/*
 * Prepares one SQL text on a Firebird attachment and runs it, either as a plain execution that
 * reports affected rows or through a FirebirdCursor. The constructor prepares the text, describes
 * output and input until each has room, reads the statement type, and records columns and
 * parameter types. execute and open bind the parameters through run. Each uses the connection's
 * active transaction, or else starts one that it commits after success; open passes that
 * transaction to the cursor instead. cursorOpen_ stops a second run while a cursor is open.
 */
#include "connection/firebird/FirebirdStatement.h"

#include "connection/firebird/FirebirdConnection.h"
#include "connection/firebird/FirebirdCursor.h"
#include "connection/SqlDriverError.h"

#include <array>

namespace dravik {

namespace {

// Reads a little-endian integer, as the server's information answers send it: the bytes 0x10 0x27
// give 10000.
std::int64_t readInteger(const char* at, int length)
{
    std::uint64_t value = 0;
    for (int i = length - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(at[i]);
    // Sign-extend what the server sent in fewer than eight bytes.
    if (length > 0 && length < 8 && (static_cast<unsigned char>(at[length - 1]) & 0x80))
        value |= ~std::uint64_t { 0 } << (8 * length);
    return static_cast<std::int64_t>(value);
}

int readLength(const char* at)
{
    return static_cast<int>(readInteger(at, 2) & 0xFFFF);
}

} // namespace

FirebirdStatement::FirebirdStatement(FirebirdConnection& connection, const std::string& text)
    : connection_(connection)
    , handle_(connection.client())
{
    const FirebirdClient& client = connection_.client();
    FirebirdStatus status;
    client.allocateStatement(status, connection_.attachment(), handle_.address());
    client.check(status);
    // `own` stays empty when the connection already has a transaction.
    std::optional<FirebirdTransaction> own;
    FirebirdTransaction& transaction = transactionFor(own);
    // A length of 0 asks the client to measure the text itself.
    const auto length = static_cast<unsigned short>(text.size() <= 0xFFFF ? text.size() : 0);
    client.prepare(status, transaction.address(), handle_.address(), length, text.c_str(),
        connection_.dialect(), output_.get());
    client.check(status);
    // Output needs a second describe only when it has more columns than room; input is never
    // passed to prepare, so it is always described.
    if (!output_.hasRoom())
        describe(output_, false);
    describe(input_, true);
    type_ = queryType();
    // Buffers come after all describing, and the columns are read from the types as
    // allocateBuffers left them.
    output_.allocateBuffers();
    for (std::size_t i = 0; i < output_.size(); ++i)
        columns_.push_back(describeColumn(output_[i]));
    parameters_.describe(input_);
    if (own)
        connection_.commit(*own);
}

void FirebirdStatement::describe(FirebirdDescriptor& area, bool input)
{
    const FirebirdClient& client = connection_.client();
    auto call = input ? client.describeBind : client.describe;
    for (;;) {
        FirebirdStatus status;
        call(status, handle_.address(), connection_.dialect(), area.get());
        client.check(status);
        if (area.hasRoom())
            return;
        // When a statement has more variables than the area has room for, size() gives the full
        // count, the area grows to it, and the next pass has room.
        area.makeRoom(area.size());
    }
}

std::array<char, 64> FirebirdStatement::information(char item)
{
    const char items[] = { item };
    std::array<char, 64> answer {};
    FirebirdStatus status;
    connection_.client().sqlInfo(
        status, handle_.address(), sizeof items, items, answer.size(), answer.data());
    connection_.client().check(status);
    return answer;
}

int FirebirdStatement::queryType()
{
    const auto answer = information(isc_info_sql_stmt_type);
    // The answer is a tag, a 2-byte length and the value; any other first byte gives type 0, which
    // returnsCursor treats as no cursor.
    if (answer[0] != isc_info_sql_stmt_type)
        return 0;
    return static_cast<int>(readInteger(answer.data() + 3, readLength(answer.data() + 1)));
}

bool FirebirdStatement::returnsCursor() const noexcept
{
    return type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd;
}

std::int64_t FirebirdStatement::rowsAffected()
{
    const auto answer = information(isc_info_sql_records);
    if (answer[0] != isc_info_sql_records)
        return 0;
    std::int64_t counts[4] = {}; // select, insert, update, delete
    // Sub-items follow the outer tag and length, each as a tag, a 2-byte length and a value, up to
    // isc_info_end.
    const char* at = answer.data() + 3;
    const char* end = answer.data() + answer.size();
    // The at + 3 bound keeps a sub-item's header from being read past the buffer.
    while (at + 3 <= end && *at != isc_info_end) {
        const int length = readLength(at + 1);
        const int item = *at;
        // The four count tags are consecutive, in the order of `counts`.
        if (item >= isc_info_req_select_count && item <= isc_info_req_delete_count)
            counts[item - isc_info_req_select_count] = readInteger(at + 3, length);
        at += 3 + length;
    }
    switch (type_) {
    case isc_info_sql_stmt_insert:
        return counts[1];
    case isc_info_sql_stmt_update:
        return counts[2];
    case isc_info_sql_stmt_delete:
        return counts[3];
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        return 0;
    // Other types, such as a procedure call, sum inserts, updates and deletes: 2 inserted and 3
    // updated give 5.
    default:
        return counts[1] + counts[2] + counts[3];
    }
}

FirebirdTransaction& FirebirdStatement::transactionFor(std::optional<FirebirdTransaction>& own)
{
    if (FirebirdTransaction* active = connection_.activeTransaction())
        return *active;
    // If the caller throws before committing, the optional is destroyed and its transaction is
    // rolled back.
    return own.emplace(connection_.begin());
}

void FirebirdStatement::run(FirebirdTransaction& transaction)
{
    // Running again while a server cursor is open is refused until closeCursor.
    if (cursorOpen_)
        throw SqlDriverError(SqlStatus::CursorOpen, "");
    parameters_.apply(input_, connection_, transaction);
    // Without parameters the client gets no input descriptor.
    const XSQLDA* input = input_.size() > 0 ? input_.get() : nullptr;
    const FirebirdClient& client = connection_.client();
    FirebirdStatus status;
    // A procedure's single row of output comes back with the call itself.
    if (type_ == isc_info_sql_stmt_exec_procedure && output_.size() > 0)
        client.execute2(
            status, transaction.address(), handle_.address(), connection_.dialect(), input, output_.get());
    else
        client.execute(status, transaction.address(), handle_.address(), connection_.dialect(), input);
    client.check(status);
}

std::int64_t FirebirdStatement::execute()
{
    std::optional<FirebirdTransaction> own;
    FirebirdTransaction& transaction = transactionFor(own);
    run(transaction);
    // Run through execute, a select's cursor is closed at once with no rows fetched, so the
    // statement can run again.
    if (returnsCursor()) {
        FirebirdStatus status;
        connection_.client().freeStatement(status, handle_.address(), DSQL_close);
        connection_.client().check(status);
    }
    // The counts are read before the statement's own transaction commits.
    const std::int64_t rows = rowsAffected();
    if (own)
        connection_.commit(*own);
    return rows;
}

std::unique_ptr<SqlCursor> FirebirdStatement::open()
{
    if (!returnsCursor()) {
        execute();
        return nullptr;
    }
    std::optional<FirebirdTransaction> own;
    FirebirdTransaction& transaction = transactionFor(own);
    run(transaction);
    cursorOpen_ = true;
    // The cursor receives the statement's own transaction, if any.
    return std::make_unique<FirebirdCursor>(*this, std::move(own));
}

void FirebirdStatement::closeCursor() noexcept
{
    if (!cursorOpen_)
        return;
    FirebirdStatus status;
    connection_.client().freeStatement(status, handle_.address(), DSQL_close);
    // The flag is cleared even when the close fails, because the status is ignored to stay
    // noexcept.
    cursorOpen_ = false;
}

} // namespace dravik
