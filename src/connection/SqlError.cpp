/*
 * Composes the message shown for a driver failure from its status code and the driver's text.
 */
#include "connection/SqlError.h"

#include "connection/SqlStatus.h"

namespace dravik {

std::string composeDriverMessage(int status, const std::string& driverText, const std::string& previous)
{
    std::string message;
    if (status >= 1 && status <= 100)
        message = "Driver Error: " + statusText(status);
    if (!driverText.empty()) {
        if (!message.empty())
            message += "\r\n";
        message += "SQL Server Error: " + driverText;
    }
    // Example: status 101 with empty driver text and no previous message falls through to "Driver
    // Error: Unknown Error Code '101'".
    if (!message.empty())
        return message;
    if (!previous.empty())
        return previous;
    return "Driver Error: Unknown Error Code '" + std::to_string(status) + "'";
}

} // namespace dravik
