#pragma once

#include "connection/SqlConnection.h"
#include "TestDatabase.h"

namespace dravik::test {

// Sets `connection` up as "Connect" does for `database` on the test server
// and opens it.
void connectTo(SqlConnection& connection, const TestDatabase& database);

} // namespace dravik::test
