#include "connection/LoginRefusal.h"

#include <cstdint>

namespace dravik {

namespace {

// The server's code for "Your user name and password are not defined...".
constexpr std::int64_t kLoginRefused = 335544472;

} // namespace

bool refusedTheLogin(const ESqlError& error) noexcept
{
    return error.serverCode() == kLoginRefused;
}

} // namespace dravik
