#include "TestConnection.h"

#include "ConnectParameters.h"

namespace dravik::test {

void connectTo(SqlConnection& connection, const TestDatabase& database)
{
    applyConnectParameters(connection.params(), database.remoteName(), testServerPassword());
    connection.open();
}

} // namespace dravik::test
