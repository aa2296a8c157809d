#include "TestConnection.h"

#include "connection/ConnectValues.h"

namespace dravik::test {

void connectTo(SqlConnection& connection, const TestDatabase& database)
{
    applyConnectValues(connection.params(), database.remoteName(), testServerPassword());
    connection.open();
}

} // namespace dravik::test
