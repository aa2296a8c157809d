#include "TestConnection.h"

#include "connection/ConnectValues.h"
#include "connection/SqlQuery.h"

namespace dravik::test {

void connectTo(SqlConnection& connection, const TestDatabase& database)
{
    applyConnectValues(connection.params(), database.remoteName(), testServerPassword());
    connection.open();
}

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

} // namespace dravik::test
