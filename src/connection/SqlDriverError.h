#pragma once

#include "connection/SqlStatus.h"
#include "platform/Error.h"

#include <cstdint>
#include <string>

namespace dravik {

// A failure inside the SQL driver: its status code and, where there is one,
// the driver's own error text. The connection turns it into the message the
// user sees. A failure the server reported also carries the server's own
// error code, and says whether the server dropped the connection.
class SqlDriverError : public Error {
public:
    SqlDriverError(
        SqlStatus status, std::string driverText, std::int64_t serverCode = 0, bool connectionLost = false);

    int status() const noexcept { return status_; }
    const std::string& driverText() const noexcept { return driverText_; }
    std::int64_t serverCode() const noexcept { return serverCode_; }
    bool connectionLost() const noexcept { return connectionLost_; }

private:
    int status_;
    std::string driverText_;
    std::int64_t serverCode_;
    bool connectionLost_;
};

} // namespace dravik
