#pragma once

#include "connection/SqlError.h"

namespace dravik {

// True when the server refused the user name and password it was given, as
// opposed to any other failure to connect (no server, no database).
bool refusedTheLogin(const ESqlError& error) noexcept;

} // namespace dravik
