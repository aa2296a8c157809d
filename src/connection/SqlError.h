#pragma once

#include "platform/Error.h"

#include <cstdint>
#include <string>

namespace dravik {

// A database error: the connection's and statements' own messages (code 0)
// and the driver's failures, whose message is composed from the status code
// and the driver's text. A failure the server reported keeps the server's own
// error code beside the driver's status.
class ESqlError : public Error {
public:
    explicit ESqlError(const std::string& message, int code = 0, std::int64_t serverCode = 0)
        : Error(message)
        , code_(code)
        , serverCode_(serverCode)
    {
    }

    int code() const noexcept { return code_; }
    std::int64_t serverCode() const noexcept { return serverCode_; }

private:
    int code_;
    std::int64_t serverCode_;
};

// The message of a driver failure: "Driver Error: %s" with the status code's
// fixed text when the code lies between 1 and 100, and "SQL Server Error: %s"
// with the driver's text when it has one, joined by CR LF. With neither, the
// previous message, or when there is none "Driver Error: Unknown Error Code '%s'".
std::string composeDriverMessage(int status, const std::string& driverText, const std::string& previous);

} // namespace dravik
