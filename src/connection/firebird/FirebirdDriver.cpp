/*
 * Builds the Firebird driver over a loaded client library. Each new connection gets a shared
 * reference to that same client, so the library stays loaded while any connection lives.
 */
#include "connection/firebird/FirebirdDriver.h"

#include "connection/firebird/FirebirdClient.h"
#include "connection/firebird/FirebirdConnection.h"

namespace dravik {

FirebirdDriver::FirebirdDriver(std::shared_ptr<const FirebirdClient> client)
    : client_(std::move(client))
{
}

std::unique_ptr<SqlDriverConnection> FirebirdDriver::newConnection()
{
    return std::make_unique<FirebirdConnection>(client_);
}

std::unique_ptr<SqlDriver> getSQLDriverFB(
    const std::string& vendorLib, const std::string& /*errorResourceFile*/)
{
    auto client = FirebirdClient::load(vendorLib);
    if (!client)
        return nullptr;
    return std::make_unique<FirebirdDriver>(std::move(client));
}

} // namespace dravik
