/*
 * Maps driver status codes to their fixed message texts.
 */
#include "connection/SqlStatus.h"

namespace dravik {

std::string statusText(int status)
{
    switch (static_cast<SqlStatus>(status)) {
    case SqlStatus::NoMemory:
        return "Not enough memory for the operation";
    case SqlStatus::InvalidFieldType:
        return "Value of an unsupported type";
    case SqlStatus::InvalidHandle:
        return "Object no longer valid";
    case SqlStatus::NotSupported:
        return "Operation not supported";
    case SqlStatus::InvalidParameter:
        return "Invalid parameter";
    case SqlStatus::NotConnected:
        return "Not connected";
    case SqlStatus::CursorOpen:
        return "A cursor is already open on the statement";
    default:
        // Codes 8 to 100 have no text of their own and read, for example, "Error 42"; Ok and
        // ServerError give an empty string.
        return status >= 1 && status <= 100 ? "Error " + std::to_string(status) : std::string();
    }
}

} // namespace dravik
