#include "connection/SqlDriverError.h"

namespace dravik {

SqlDriverError::SqlDriverError(SqlStatus status, std::string driverText)
    : Error(driverText.empty() ? statusText(static_cast<int>(status)) : driverText)
    , status_(static_cast<int>(status))
    , driverText_(std::move(driverText))
{
}

} // namespace dravik
