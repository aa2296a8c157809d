/*
 * Table checks of composeDriverMessage, which builds a message from a status code, the driver's
 * text and the previous message. They also check statusText, which has a fixed text only for codes
 * 1 to 100.
 */
#include "connection/SqlError.h"
#include "connection/SqlStatus.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

struct MessageCase {
    int status;
    std::string driverText;
    std::string previous;
    std::string message;
};

TEST(SqlError, DriverMessageIsComposedFromCodeAndText)
{
    const std::string invalid = "Driver Error: " + statusText(static_cast<int>(SqlStatus::InvalidParameter));
    // A code from 1 to 100 leads with its fixed text, and any driver text follows on a new line.
    // Code 101 uses the driver's text alone; without it the previous message is used, and without
    // that an Unknown Error Code line, as for 0 and -3.
    const MessageCase cases[] = {
        { 5, "", "old", invalid },
        { 5, "bad value", "old", invalid + "\r\nSQL Server Error: bad value" },
        { 101, "I/O error", "old", "SQL Server Error: I/O error" },
        { 101, "", "old", "old" },
        { 101, "", "", "Driver Error: Unknown Error Code '101'" },
        { 0, "", "", "Driver Error: Unknown Error Code '0'" },
        { -3, "", "", "Driver Error: Unknown Error Code '-3'" },
        { 100, "", "", "Driver Error: " + statusText(100) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(composeDriverMessage(c.status, c.driverText, c.previous), c.message) << c.status;
}

TEST(SqlError, EveryCodeFromOneToHundredHasAFixedText)
{
    for (int status = 1; status <= 100; ++status)
        EXPECT_FALSE(statusText(status).empty()) << status;
    EXPECT_TRUE(statusText(0).empty());
    EXPECT_TRUE(statusText(101).empty());
}

} // namespace
} // namespace dravik
