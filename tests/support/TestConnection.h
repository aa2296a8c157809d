#pragma once

#include "TestDatabase.h"
#include "connection/SqlConnection.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dravik::test {

// Sets `connection` up as "Connect" does for `database` on the test server
// and opens it.
void connectTo(SqlConnection& connection, const TestDatabase& database);

// The first column of every row a query returns, read as text, from the
// database `remoteName` names, through a connection of its own.
std::vector<std::string> firstColumnOf(const std::string& remoteName, const std::string& sql);

// The server's number of the connection's attachment.
std::int64_t attachmentIdOf(SqlConnection& connection);

// Ends that attachment from `killer`, as an administrator would from another
// session: its transactions are rolled back and its next call fails.
void killAttachment(SqlConnection& killer, std::int64_t attachmentId);

// Waits, polling the server's monitoring tables from `observer`, until a
// statement of the attachment is running there (a query at work, a change
// waiting on a lock) while `returned` says its caller has not got it back.
// False when that is not seen within a minute, or the caller got it back first.
bool waitUntilRunning(
    SqlConnection& observer, std::int64_t attachmentId, const std::function<bool()>& returned);

// Every row that `select` returns on `connection`, in a transaction of its
// own: the columns' values joined by "|", NULL as "null", integers and
// decimals in plain digits, floats with 17 digits, dates as day numbers,
// times as ticks, timestamps as day "+" ticks, texts and BLOBs as their bytes.
std::vector<std::string> rowsOf(SqlConnection& connection, const std::string& select);

} // namespace dravik::test
