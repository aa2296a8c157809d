/*
 * Tests addHistoryEntry, which trims blanks and tabs from typed text and appends it to a history
 * list unless an identical item is already present. It returns whether it appended.
 */
#include "settings/HistoryEntry.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using Items = std::vector<std::string>;

TEST(HistoryEntry, AppendsTheTrimmedTextUnlessPresent)
{
    const struct {
        Items before;
        std::string typed;
        Items after;
    } cases[] = {
        { {}, "  /db/a.gdb \t", { "/db/a.gdb" } },
        { { "/db/a.gdb" }, " /db/a.gdb ", { "/db/a.gdb" } },
        { { "/db/A.gdb" }, "/db/a.gdb", { "/db/A.gdb", "/db/a.gdb" } }, // compared with regard to case
        { { "x", "/db/a.gdb" }, "/db/a.gdb", { "x", "/db/a.gdb" } }, // the whole list is searched
        { { "x" }, "   ", { "x", "" } }, // blanks add an empty item
        { { "x", "" }, "\t", { "x", "" } },
        { { "\xA4\xA4" }, "\xA4\xA4 ", { "\xA4\xA4" } },
    };
    // Each case starts from a copy of `before`, and the result must be true exactly when the list
    // grew.
    for (const auto& c : cases) {
        Items items = c.before;
        const bool appended = addHistoryEntry(items, c.typed);
        EXPECT_EQ(items, c.after) << c.typed;
        EXPECT_EQ(appended, c.after.size() > c.before.size()) << c.typed;
    }
}

} // namespace
} // namespace dravik
