#pragma once

#include "TestDatabase.h"
#include "connection/SqlConnection.h"

#include <string>
#include <vector>

namespace dravik::test {

// Sets `connection` up as "Connect" does for `database` on the test server
// and opens it.
void connectTo(SqlConnection& connection, const TestDatabase& database);

// The first column of every row a query returns, read as text, from the
// database `remoteName` names, through a connection of its own.
std::vector<std::string> firstColumnOf(const std::string& remoteName, const std::string& sql);

} // namespace dravik::test
