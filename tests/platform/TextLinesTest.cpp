/*
 * splitLines breaks text at CR, LF or CR LF without adding an empty line after a final break, and
 * joinLines ends every line with CR LF.
 */
#include "platform/TextLines.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

struct SplitCase {
    std::string text;
    std::vector<std::string> lines;
};

TEST(TextLines, SplitsAtEveryKindOfBreakWithoutAnEmptyLastLine)
{
    // In "a\r\r\n" the lone CR ends "a" and the CR LF then ends an empty line, giving two lines;
    // "\r\n" alone is one empty line.
    const SplitCase cases[] = {
        { "", {} },
        { "a", { "a" } },
        { "a\r\n", { "a" } },
        { "a\r\nb", { "a", "b" } },
        { "a\rb\nc\r\nd", { "a", "b", "c", "d" } },
        { "a\n\nb", { "a", "", "b" } },
        { "\r\n", { "" } },
        { "a\n\r\n", { "a", "" } },
        { "a\r\r\n", { "a", "" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << '"' << c.text << '"';
}

TEST(TextLines, JoinEndsEveryLineWithCrLf)
{
    EXPECT_EQ(joinLines({}), "");
    // Even the last line gets a CR LF, and an empty list gives an empty string.
    EXPECT_EQ(joinLines({ "a", "", "b" }), "a\r\n\r\nb\r\n");
}

} // namespace
} // namespace dravik
