#pragma once

#include "connection/SqlDriverConnection.h"

#include <memory>
#include <string>

namespace dravik {

class SqlDriver {
public:
    virtual ~SqlDriver() = default;
    virtual std::unique_ptr<SqlDriverConnection> newConnection() = 0;
};

// The entry point of a driver library: given the server's client library name
// and the error resource file, it returns the driver, or a null pointer when
// the client library cannot be loaded.
using SqlDriverEntry
    = std::unique_ptr<SqlDriver> (*)(const std::string& vendorLib, const std::string& errorResourceFile);

} // namespace dravik
