/*
 * Checks which bytes each code page counts as the first byte of a longer character, and that
 * case-insensitive comparison folds only bytes that stand alone as letters. Both parts are
 * table-driven gtest suites: each row is one parameter, and PrintTo gives failures a readable
 * name. In the fold cases the comparison takes no code set itself, so it is made while the
 * SystemCodeSet object built from the row's code set is alive.
 */
#include "platform/LeadBytes.h"
#include "SystemCodeSet.h"
#include "platform/CodePage.h"
#include "platform/TextRules.h"

#include <gtest/gtest.h>

#include <string>

namespace dravik {
namespace {

// One row: a code-set name, a byte, and whether that code set should count the byte as a lead
// byte.
struct LeadByteCase {
    const char* codeSet;
    unsigned char byte;
    bool lead;
};

// gtest finds this overload in the same namespace and uses it to name a failing parameter, showing
// the byte in hex, e.g. "BIG5 a4".
void PrintTo(const LeadByteCase& c, std::ostream* out)
{
    *out << c.codeSet << " " << std::hex << int(c.byte);
}

class LeadByteTest : public ::testing::TestWithParam<LeadByteCase> { };

TEST_P(LeadByteTest, IsTheStartOfALongerCharacter)
{
    const LeadByteCase& c = GetParam();
    // leadBytes() is asked with a char, so the table's unsigned byte is converted first; for bytes
    // above 0x7F the result depends on how char is signed.
    EXPECT_EQ(CodePage(c.codeSet).leadBytes().contains(static_cast<char>(c.byte)), c.lead);
}

// The same byte gets different answers per code set: 0x81 and 0xFE are leads in GBK but not in
// this Big5, 0xA4 is a lead in Big5 but a continuation byte in UTF-8, and the one-byte ISO-8859-1
// has no leads at all.
INSTANTIATE_TEST_SUITE_P(CodeSets, LeadByteTest,
    ::testing::Values(LeadByteCase { "BIG5", 0xA4, true }, LeadByteCase { "BIG5", 0xA1, true },
        LeadByteCase { "BIG5", 0xF9, true }, LeadByteCase { "BIG5", 0x81, false }, // none in this Big5
        LeadByteCase { "BIG5", 0xFE, false }, LeadByteCase { "BIG5", 'A', false },
        LeadByteCase { "GBK", 0x81, true }, LeadByteCase { "GBK", 0xFE, true },
        LeadByteCase { "UTF-8", 0xC3, true }, LeadByteCase { "UTF-8", 0xE4, true },
        LeadByteCase { "UTF-8", 0xA4, false }, // a continuation byte
        LeadByteCase { "UTF-8", 'a', false }, LeadByteCase { "ISO-8859-1", 0xA4, false },
        LeadByteCase { "ISO-8859-1", 0xE4, false }));

struct FoldCase {
    const char* codeSet;
    std::string a;
    std::string b;
    bool equal;
};

void PrintTo(const FoldCase& c, std::ostream* out)
{
    *out << c.codeSet << " " << ::testing::PrintToString(c.a) << " " << ::testing::PrintToString(c.b);
}

class FoldTest : public ::testing::TestWithParam<FoldCase> { };

// Both argument orders are checked, so the comparison must give the same answer whichever side
// holds the double-byte character.
TEST_P(FoldTest, OnlyLettersOfTheirOwnFold)
{
    const FoldCase& c = GetParam();
    const test::SystemCodeSet codeSet(c.codeSet);
    EXPECT_EQ(equalsIgnoringCase(c.a, c.b), c.equal);
    EXPECT_EQ(equalsIgnoringCase(c.b, c.a), c.equal);
}

// Bytes 0x41 and 0x61 are 'A' and 'a', but after the Big5 lead 0xA4 they are the second half of
// one character and must not fold; under ISO-8859-1 the same bytes are two characters and do fold.
INSTANTIATE_TEST_SUITE_P(TextRules, FoldTest,
    ::testing::Values(FoldCase { "BIG5", "\xA4\x41", "\xA4\x61", false }, // 乙 and 兀
        FoldCase { "BIG5", "\xA4\x61", "\xA4\x61", true }, FoldCase { "BIG5", "Id", "iD", true },
        FoldCase { "BIG5", "x\xA4\x41y", "X\xA4\x41Y", true }, // letters beside it still fold
        FoldCase { "BIG5", "\xA4\x41\xA4\x61", "\xA4\x41\xA4\x41", false },
        FoldCase { "BIG5", "\xA4", "\xA4", true }, // a lead byte at the end
        FoldCase { "BIG5", "ID", "ID_1", false },
        FoldCase { "ISO-8859-1", "\xA4\x41", "\xA4\x61", true }, // one-byte ¤ and a letter
        FoldCase { "UTF-8",
            "\xC3\xA9"
            "A",
            "\xC3\xA9"
            "a",
            true })); // éA

} // namespace
} // namespace dravik
