#pragma once

#include "platform/Error.h"

#include <cstdint>
#include <string>

namespace dravik {

// A change that could not be written back: the message and the error code
// that the errors packet records for it.
class EUpdateError : public Error {
public:
    explicit EUpdateError(const std::string& message, std::int64_t code = 0)
        : Error(message)
        , code_(code)
    {
    }

    std::int64_t code() const noexcept { return code_; }

private:
    std::int64_t code_;
};

} // namespace dravik
