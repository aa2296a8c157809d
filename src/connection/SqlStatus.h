#pragma once

#include <string>

namespace dravik {

// Status codes of the SQL driver interface. Codes 1 to 100 have a fixed text;
// a failure the server reports carries ServerError and the server's own text.
enum class SqlStatus : int {
    Ok = 0,
    NoMemory = 1,
    InvalidFieldType = 2,
    InvalidHandle = 3,
    NotSupported = 4,
    InvalidParameter = 5,
    NotConnected = 6,
    CursorOpen = 7,
    ServerError = 101,
};

// The fixed text of a status code, empty outside 1 to 100.
std::string statusText(int status);

} // namespace dravik
