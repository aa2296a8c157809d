/*
 * Tests CodePage conversion between a named code set and UTF-8. Valid text must round-trip
 * exactly. Bytes the code set cannot decode appear as private-use characters, U+F700 plus the byte
 * value, and convert back to that same byte. UTF-8 that the code set cannot hold becomes '?', and
 * unheldCharacters reports which characters those would be. The configured code set is chosen
 * before the locale's.
 */
#include "platform/CodePage.h"
#include "CaseName.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace dravik {
namespace {

// One conversion case: name labels it, bytes are text in codeSet, and utf8 is what they must
// convert to.
struct ConversionCase {
    const char* name;
    const char* codeSet;
    std::string bytes;
    std::string utf8;
};

class CodePageRoundTrip : public testing::TestWithParam<ConversionCase> { };

TEST_P(CodePageRoundTrip, ConvertsBothWays)
{
    // Builds one CodePage per case from the code set name; the case checks conversion in both
    // directions.
    const CodePage page(GetParam().codeSet);
    EXPECT_EQ(page.toUtf8(GetParam().bytes), GetParam().utf8);
    EXPECT_EQ(page.fromUtf8(GetParam().utf8), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePageRoundTrip,
    testing::Values(ConversionCase { "Big5Message", "BIG5",
                        "\xB1\xF8\xA5\xF3\xB1\xD4\xAD\x7A\xA4\xA3\xA7\xB9\xBE\xE3..!", "條件敘述不完整..!" },
        ConversionCase { "Big5MenuCaption", "BIG5",
            "\xAB\x65"
            "100\xB5\xA7",
            "前100筆" },
        ConversionCase { "Big5TrailByteLooksLikeALetter", "BIG5",
            "\xA4\x41"
            "A",
            "乙A" },
        ConversionCase { "Ascii", "BIG5", "SELECT * FROM T\r\n", "SELECT * FROM T\r\n" },
        ConversionCase { "Empty", "BIG5", "", "" },
        ConversionCase { "Latin1", "ISO-8859-1", "caf\xE9", "café" }),
    test::CaseName());

struct BadInputCase {
    const char* name;
    std::string in;
    std::string out;
};

class CodePageBadBytes : public testing::TestWithParam<BadInputCase> { };

// A history file written on another system must come back byte for byte.
TEST_P(CodePageBadBytes, ShowAsPrivateUseCharactersAndComeBackWhole)
{
    const CodePage big5("BIG5");
    // Each undecodable byte must show as its own private-use character so that fromUtf8 can
    // restore it.
    const std::string shown = big5.toUtf8(GetParam().in);
    EXPECT_EQ(shown, GetParam().out);
    EXPECT_EQ(big5.fromUtf8(shown), GetParam().in);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePageBadBytes,
    testing::Values(BadInputCase { "InvalidLeadByte",
                        "a\xFF"
                        "b",
                        "a\uF7FFb" },
        BadInputCase { "LeadByteAtTheEnd", "ab\xA4", "ab\uF7A4" },
        BadInputCase { "LeadByteBeforeALineBreak", "\xA4\r\n", "\uF7A4\r\n" },
        BadInputCase { "BetweenGoodCharacters", "\xA4\xA4\xFF\xA4\xA4", "\u4E2D\uF7FF\u4E2D" },
        BadInputCase { "ManyBadBytes", std::string(5000, '\xFF'),
            [] {
                std::string s;
                for (int i = 0; i < 5000; ++i)
                    s += "\uF7FF";
                return s;
            }() }),
    test::CaseName());

class CodePageUnencodable : public testing::TestWithParam<BadInputCase> { };

TEST_P(CodePageUnencodable, BecomeQuestionMarks)
{
    // One '?' stands for each broken UTF-8 sequence, not for each byte: "\xE4\xB8" cut at the end
    // gives a single '?', and the 'A' after a broken lead survives.
    EXPECT_EQ(CodePage("BIG5").fromUtf8(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePageUnencodable,
    testing::Values(BadInputCase { "CharacterMissingInBig5", "a😀b", "a?b" },
        BadInputCase { "BrokenUtf8Sequence", "\xE4\x41", "?A" },
        BadInputCase { "StrayContinuationByte", "x\x80y", "x?y" },
        BadInputCase { "CutAtTheEnd", "\xE4\xB8", "?" }),
    test::CaseName());

TEST(CodePage, UnheldCharactersAreTheOnesThatWouldBecomeQuestionMarks)
{
    using Characters = std::vector<std::string>;
    const CodePage big5("BIG5");
    EXPECT_EQ(big5.unheldCharacters("SELECT 1"), Characters {});
    // A literal '?' is held by Big5, so it is not reported.
    EXPECT_EQ(big5.unheldCharacters("條件 ? 前100筆"), Characters {}) << "a question mark of its own is held";
    // Each unheld character is listed once, in the order first seen: é before 😀.
    EXPECT_EQ(big5.unheldCharacters("café 😀 é 中 😀"), (Characters { "é", "😀" })) << "each once";
    // Private-use characters made by toUtf8 map back to their bytes, so they count as held.
    EXPECT_EQ(big5.unheldCharacters(big5.toUtf8("\xFF\xA4")), Characters {}) << "kept bytes go back whole";
    EXPECT_EQ(CodePage("UTF-8").unheldCharacters("é😀"), Characters {});
    EXPECT_EQ(CodePage("ISO-8859-1").unheldCharacters("café 中"), Characters { "中" });
}

TEST(CodePage, UnknownCodeSetIsRefused)
{
    EXPECT_THROW(CodePage("NO-SUCH-CODESET"), ECodePageError);
}

// Setting LC_ALL to C.UTF-8 makes the locale's code set UTF-8. system("") falls back to it, while
// a named code set wins. LC_ALL is unset afterwards so later tests see the old environment.
TEST(CodePage, ConfiguredCodeSetWinsOverTheLocale)
{
    ::setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(CodePage::localeCodeSet(), "UTF-8");
    EXPECT_EQ(CodePage::system("").codeSet(), "UTF-8");
    EXPECT_EQ(CodePage::system("BIG5").codeSet(), "BIG5");
    ::unsetenv("LC_ALL");
}

TEST(CodePage, Utf8CodeSetKeepsInvalidBytesToo)
{
    const CodePage utf8("UTF-8");
    // Even with the UTF-8 code set, a cut sequence such as a lone C3 is kept as U+F7C3 and comes
    // back as the same byte.
    EXPECT_EQ(utf8.toUtf8("ok\xC3"), "ok\uF7C3");
    EXPECT_EQ(utf8.fromUtf8(utf8.toUtf8("ok\xC3")), "ok\xC3");
    EXPECT_EQ(utf8.toUtf8("中"), "中");
}

} // namespace
} // namespace dravik
