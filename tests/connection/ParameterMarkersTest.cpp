/*
 * Checks scanParameterMarkers, which returns the names of colon markers outside quoted text and
 * the text with each marker replaced by a question mark.
 */
#include "connection/ParameterMarkers.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

struct MarkerCase {
    std::string text;
    std::vector<std::string> names;
    std::string sent;
};

TEST(ParameterMarkers, ScanFindsUnquotedMarkers)
{
    // As the cases show, a name runs until whitespace, a comma, a semicolon or a closing
    // parenthesis, and it may hold '='. A doubled colon sends one literal colon. An unclosed quote
    // hides every marker after it. A colon after digits, as in 12:30, still starts a marker, and a
    // bare trailing colon gives an empty name.
    const MarkerCase cases[] = {
        { "SELECT * FROM t WHERE x = :p\r\n", { "p" }, "SELECT * FROM t WHERE x = ?\r\n" },
        { "SELECT * FROM t WHERE s = ':p'\r\n", {}, "SELECT * FROM t WHERE s = ':p'\r\n" },
        { "WHERE a = \":p\" and b = `:q`", {}, "WHERE a = \":p\" and b = `:q`" },
        // One kind of quote closes another.
        { "'a\" :p", { "p" }, "'a\" ?" },
        { "'unclosed :p", {}, "'unclosed :p" },
        { "a::b", {}, "a:b" },
        { "(:a,:b;:c)", { "a", "b", "c" }, "(?,?;?)" },
        { ":x\r:y\n:z", { "x", "y", "z" }, "?\r?\n?" },
        { "v = :n=1 + 2", { "n=1" }, "v = ? + 2" },
        // The quote inside the name is dropped; the one after it opens quoted text.
        { ":\"quoted name\" :x", { "quoted" }, "? name\" :x" },
        { "time '12:30' or 12:30", { "30" }, "time '12:30' or 12?" },
        { "end:", { "" }, "end?" },
        { "", {}, "" },
    };
    for (const auto& c : cases) {
        const ParameterMarkers markers = scanParameterMarkers(c.text);
        EXPECT_EQ(markers.names, c.names) << c.text;
        EXPECT_EQ(markers.text, c.sent) << c.text;
    }
}

} // namespace
} // namespace dravik
