/*
 * Helpers that connect a test's SqlConnection to the test server and read results back as strings
 * that tests can compare. rowsOf and firstColumnOf turn query results into text, rowsOf through
 * valueText and scaledText. attachmentIdOf, killAttachment and waitUntilRunning go together: take
 * an attachment's number, wait from a second connection until that attachment has a statement
 * running, then end it from there.
 */
#include "TestConnection.h"

#include "connection/ConnectValues.h"
#include "connection/SqlQuery.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace dravik::test {

namespace {

// Writes the magnitude as digits, pads with zeros so at least one digit stays before the point,
// then puts the point `scale` digits from the right. For example, -5 at scale 2 gives "5", then
// "005", then "0.05", then "-0.05". Negating as unsigned keeps the most negative int64 in range.
std::string scaledText(std::int64_t value, int scale)
{
    std::string digits = std::to_string(value < 0 ? -static_cast<std::uint64_t>(value) : value);
    if (scale > 0) {
        if (digits.size() <= static_cast<std::size_t>(scale))
            digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale), ".");
    }
    return (value < 0 ? "-" : "") + digits;
}

// Integer kinds and Bcd share the scaled path. Every kind not listed, such as texts and BLOBs,
// falls to the raw bytes.
std::string valueText(const SqlRow& row, const SqlColumn& column, std::size_t index)
{
    if (row.isNull(index))
        return "null";
    switch (column.kind) {
    case SqlColumnKind::Int16:
    case SqlColumnKind::Int32:
    case SqlColumnKind::Int64:
    case SqlColumnKind::Bcd:
        return scaledText(row.asInt64(index), column.scale);
    case SqlColumnKind::Float: {
        char text[32];
        // 17 significant digits are enough to read the same double back.
        std::snprintf(text, sizeof text, "%.17g", row.asDouble(index));
        return text;
    }
    case SqlColumnKind::Date:
        return std::to_string(row.asDate(index));
    case SqlColumnKind::Time:
        return std::to_string(row.asTime(index));
    case SqlColumnKind::Timestamp: {
        const DayTicks stamp = row.asTimestamp(index);
        return std::to_string(stamp.day) + "+" + std::to_string(stamp.ticks);
    }
    default:
        return std::string(row.asBytes(index));
    }
}

} // namespace

void connectTo(SqlConnection& connection, const TestDatabase& database)
{
    applyConnectValues(connection.params(), database.remoteName(), testServerPassword());
    connection.open();
}

// The connection lives only for this call, so its rows come from a transaction of its own.
std::vector<std::string> firstColumnOf(const std::string& remoteName, const std::string& sql)
{
    SqlConnection connection;
    applyConnectValues(connection.params(), remoteName, testServerPassword());
    SqlQuery query(connection);
    query.setText(sql);
    std::vector<std::string> texts;
    for (query.open(); !query.eof(); query.next())
        texts.emplace_back(query.row().asBytes(0));
    return texts;
}

std::int64_t attachmentIdOf(SqlConnection& connection)
{
    SqlQuery query(connection);
    query.setText("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    query.open();
    return query.row().asInt64(0);
}

void killAttachment(SqlConnection& killer, std::int64_t attachmentId)
{
    // Deleting a row of MON$ATTACHMENTS is how Firebird ends another attachment. The id goes in as
    // a parameter at scale 0.
    killer.execute(
        "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", { SqlScaledInt { attachmentId, 0 } });
}

// `returned` is checked before each poll and again after a running statement is seen. A call that
// came back in between then still yields false. Polls run every 20 ms until one minute has passed.
bool waitUntilRunning(
    SqlConnection& observer, std::int64_t attachmentId, const std::function<bool()>& returned)
{
    const std::string running
        = "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID = "
        + std::to_string(attachmentId);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < limit) {
        if (returned())
            return false;
        // Any result other than a single "0" means at least one statement with MON$STATE 1
        // (active) was counted.
        if (rowsOf(observer, running) != std::vector<std::string> { "0" })
            return !returned();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Each row becomes one line; valueText formats each column by its kind and the values are joined
// with "|".
std::vector<std::string> rowsOf(SqlConnection& connection, const std::string& select)
{
    SqlQuery query(connection);
    query.setText(select);
    query.open();
    std::vector<std::string> rows;
    for (; !query.eof(); query.next()) {
        std::string line;
        for (std::size_t c = 0; c < query.columns().size(); ++c)
            line += (c ? "|" : "") + valueText(query.row(), query.columns()[c], c);
        rows.push_back(line);
    }
    return rows;
}

} // namespace dravik::test
