/*
 * Checks packetColumnNames, which fits result-set column names into a packet under a Big5 code
 * page. A name of up to 31 bytes passes unchanged, and a longer one is cut to 31 bytes without
 * splitting a two-byte character. A name ending in "_<n>" keeps that ending and loses whole
 * characters before it. If the shortened name is already taken, compared without regard to case,
 * the number is raised.
 */
#include "report/PacketColumnName.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using Names = std::vector<std::string>;

// Appends `piece` `times` times; a count of zero or less gives an empty string.
std::string repeat(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(PacketColumnNames, LongNamesKeepTheirEndingAndLoseWholeCharacters)
{
    const CodePage big5("BIG5");
    const std::string a31 = repeat("A", 31);
    const std::string zhong = "\xA4\xA4"; // 中, whose second byte is no letter
    const std::string yi = "\xA4\x41"; // 乙, whose second byte is "A"
    struct Case {
        const char* name;
        Names names;
        Names expected;
    };
    // Worked example for "de-duplicated 31-byte name": a31 + "_1" is 33 bytes, so two A's go and
    // 29 + 2 = 31 bytes remain; each case's name is streamed so a failure says which case it was.
    for (const Case& c : {
             Case { "short names stay", { "ID", "NAME", "NAME_1" }, { "ID", "NAME", "NAME_1" } },
             Case { "de-duplicated 31-byte name", { a31, a31 + "_1" }, { a31, repeat("A", 29) + "_1" } },
             Case { "no cut inside a Big5 character", { repeat(zhong, 15) + "X", repeat(zhong, 15) + "X_1" },
                 { repeat(zhong, 15) + "X", repeat(zhong, 14) + "_1" } },
             Case { "a trail byte that is a letter", { repeat(yi, 15) + "X_1" }, { repeat(yi, 14) + "_1" } },
             Case { "the shorter name is taken", { repeat("A", 29) + "_1", a31, a31 + "_1" },
                 { repeat("A", 29) + "_1", a31, repeat("A", 29) + "_2" } },
             Case { "taken without regard to case", { repeat("a", 29) + "_1", a31 + "_1" },
                 { repeat("a", 29) + "_1", repeat("A", 29) + "_2" } },
             Case { "no ending", { repeat("B", 40) }, { repeat("B", 31) } },
         })
        EXPECT_EQ(packetColumnNames(c.names, big5), c.expected) << c.name;
}

} // namespace
} // namespace dravik
