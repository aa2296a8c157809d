/*
 * Tests MemoText, which keeps its text with every line break as CR LF. setText turns each break
 * into that form and reports whether the text changed. Setting or appending past a capacity throws
 * EMemoCapacityError and keeps the old text. Line access counts a final break as ending the last
 * line rather than starting an empty one, and cuts a long line after 4096 bytes.
 */
#include "workbench/MemoText.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

// Returns the memo by value after one setText, so each case starts from a fresh memo.
MemoText memoWith(std::string_view text)
{
    MemoText memo;
    memo.setText(text);
    return memo;
}

TEST(MemoText, CountsLinesWithoutAnEmptyLastLine)
{
    // A trailing break ends the last line without opening another, so "A\r\n" is one line, but a
    // break on its own still makes one empty line.
    const struct {
        std::string_view text;
        std::size_t lines;
    } cases[] = {
        { "", 0 },
        { "A", 1 },
        { "A\r\n", 1 },
        { "A\r\nB", 2 },
        { "\r\n", 1 },
        { "\r\n\r\n", 2 },
        { "A\r\n\r\n", 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(memoWith(c.text).lineCount(), c.lines) << testing::PrintToString(std::string(c.text));
}

TEST(MemoText, LineByIndex)
{
    // The blank second line is a line of its own, and an index past the end gives an empty string
    // rather than an error.
    const MemoText memo = memoWith("SELECT * FROM T\r\n\r\nwhere A = '1'\r\n");
    EXPECT_EQ(memo.line(0), "SELECT * FROM T");
    EXPECT_EQ(memo.line(1), "");
    EXPECT_EQ(memo.line(2), "where A = '1'");
    EXPECT_EQ(memo.line(3), "") << "past the last line";
    EXPECT_EQ(memoWith("only").line(0), "only");
    EXPECT_EQ(MemoText().line(0), "");
}

TEST(MemoText, LineIsCutAfter4096Bytes)
{
    // Only the first 4096 bytes of a line are returned; the rest is dropped, and the next line is
    // still found after the break.
    const std::string longLine = std::string(4096, 'a') + "tail";
    const MemoText memo = memoWith(longLine + "\r\nnext");
    EXPECT_EQ(memo.line(0), std::string(4096, 'a'));
    EXPECT_EQ(memo.line(1), "next");
}

struct AppendCase {
    const char* name;
    std::string before;
    std::string after;
};

class MemoTextAppend : public testing::TestWithParam<AppendCase> { };

// appendLine puts a break before the new line when the text does not end with one, and after it
// only when it did; empty text takes the second path.
TEST_P(MemoTextAppend, AddsTheLineAfterTheLast)
{
    MemoText memo = memoWith(GetParam().before);
    memo.appendLine("S");
    EXPECT_EQ(memo.text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoTextAppend,
    testing::Values(AppendCase { "AfterABreak", "A\r\n", "A\r\nS\r\n" },
        AppendCase { "AfterALineWithoutBreak", "A", "A\r\nS" },
        AppendCase { "IntoAnEmptyText", "", "S\r\n" }),
    test::CaseName());

struct SetCase {
    const char* name;
    std::string given;
    std::string text;
};

class MemoTextSet : public testing::TestWithParam<SetCase> { };

TEST_P(MemoTextSet, MakesEveryBreakCrLf)
{
    MemoText memo;
    memo.setText(GetParam().given);
    EXPECT_EQ(memo.text(), GetParam().text);
}

// A lone LF or lone CR becomes CR LF, "\n\r" counts as two breaks, and "\r\r\n" as two. An LF byte
// is turned into CR LF even right after a high byte, and the other bytes stay as given.
INSTANTIATE_TEST_SUITE_P(Cases, MemoTextSet,
    testing::Values(SetCase { "CrLfKept", "a\r\nb\r\n", "a\r\nb\r\n" },
        SetCase { "LoneLf", "a\nb\n", "a\r\nb\r\n" }, SetCase { "LoneCr", "a\rb", "a\r\nb" },
        SetCase { "LfCrIsTwoBreaks", "a\n\rb", "a\r\n\r\nb" }, SetCase { "CrCrLf", "a\r\r\nb", "a\r\n\r\nb" },
        SetCase { "Big5BytesUntouched", "\xA4\x0A\xB5\xA7", "\xA4\r\n\xB5\xA7" }),
    test::CaseName());

// The return value compares the text after conversion, so "a\r\nb" matches the "a\nb" already set,
// and "" on a fresh memo is no change.
TEST(MemoText, SettingTheSameTextChangesNothing)
{
    MemoText memo;
    EXPECT_TRUE(memo.setText("a\nb"));
    EXPECT_FALSE(memo.setText("a\r\nb"));
    EXPECT_FALSE(memo.setText("a\rb"));
    EXPECT_TRUE(memo.setText(""));
    EXPECT_FALSE(MemoText().setText(""));
}

// The capacity counts bytes after conversion: "01234\n6789" is 10 bytes given but 11 stored, so it
// is refused.
TEST(MemoText, TextBeyondTheCapacityIsRefused)
{
    MemoText memo(10);
    memo.setText("abc");
    EXPECT_THROW(memo.setText("0123456789x"), EMemoCapacityError);
    EXPECT_THROW(memo.setText("01234\n6789"), EMemoCapacityError) << "10 bytes, 11 in the CR LF form";
    // The refused sets leave the earlier "abc" in place.
    EXPECT_EQ(memo.text(), "abc");
    try {
        memo.appendLine("defghij");
        FAIL() << "no error";
    } catch (const EMemoCapacityError& e) {
        EXPECT_STREQ(e.what(), "Text exceeds memo capacity");
    }
    // A refused append also leaves the text as it was: "abc" plus CR LF plus seven bytes would
    // exceed 10.
    EXPECT_EQ(memo.text(), "abc");
    // Exactly the capacity is accepted, and it counts as a change.
    EXPECT_TRUE(memo.setText("0123456789"));
}

TEST(MemoText, ClearEmptiesTheText)
{
    MemoText memo = memoWith("a\r\nb");
    memo.clear();
    EXPECT_EQ(memo.text(), "");
    EXPECT_EQ(memo.lineCount(), 0u);
}

} // namespace
} // namespace dravik
