/*
 * Constructs a driver failure with its message, status and server details.
 */
#include "connection/SqlDriverError.h"

namespace dravik {

// The base is initialised before the members, so it reads driverText before driverText_ moves it
// out.
SqlDriverError::SqlDriverError(
    SqlStatus status, std::string driverText, std::int64_t serverCode, bool connectionLost)
    : Error(driverText.empty() ? statusText(static_cast<int>(status)) : driverText)
    , status_(static_cast<int>(status))
    , driverText_(std::move(driverText))
    , serverCode_(serverCode)
    , connectionLost_(connectionLost)
{
}

} // namespace dravik
