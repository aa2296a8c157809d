#pragma once

#include "TestDatabase.h"
#include "connection/SqlConnection.h"

#include <cstdint>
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

// Every row that `select` returns on `connection`, in a transaction of its
// own: the columns' values joined by "|", NULL as "null", integers and
// decimals in plain digits, floats with 17 digits, dates as day numbers,
// times as ticks, timestamps as day "+" ticks, texts and BLOBs as their bytes.
std::vector<std::string> rowsOf(SqlConnection& connection, const std::string& select);

} // namespace dravik::test
