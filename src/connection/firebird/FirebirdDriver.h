#pragma once

#include "connection/SqlDriver.h"

#include <memory>
#include <string>

namespace dravik {

class FirebirdClient;

class FirebirdDriver : public SqlDriver {
public:
    explicit FirebirdDriver(std::shared_ptr<const FirebirdClient> client);
    std::unique_ptr<SqlDriverConnection> newConnection() override;

private:
    std::shared_ptr<const FirebirdClient> client_;
};

// The driver's entry point: loads the client library `vendorLib` (at the
// first call for that name) and returns the driver, or nullptr when the
// library cannot be loaded. The error resource file is not used.
std::unique_ptr<SqlDriver> getSQLDriverFB(const std::string& vendorLib, const std::string& errorResourceFile);

} // namespace dravik
