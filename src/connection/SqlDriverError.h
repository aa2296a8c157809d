#pragma once

#include "platform/Error.h"
#include "connection/SqlStatus.h"

#include <string>

namespace dravik {

// A failure inside the SQL driver: its status code and, where there is one,
// the driver's own error text. The connection turns it into the message the
// user sees.
class SqlDriverError : public Error {
public:
    SqlDriverError(SqlStatus status, std::string driverText);

    int status() const noexcept { return status_; }
    const std::string& driverText() const noexcept { return driverText_; }

private:
    int status_;
    std::string driverText_;
};

} // namespace dravik
