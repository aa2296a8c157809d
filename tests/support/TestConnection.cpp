#include "TestConnection.h"

#include "connection/ConnectParameters.h"

namespace dravik::test {

void connectTo(SqlConnection& connection, const TestDatabase& database)
{
    applyConnectParameters(connection.params(), database.remoteName(), testServerPassword());
    connection.open();
}

} // namespace dravik::test
