/*
 * Checks FileNameEncoding. Names that are valid UTF-8 pass unchanged whatever the code set, and
 * names that are not valid UTF-8 are decoded from the code set. Bytes valid in neither survive
 * toUtf8 followed by fromUtf8. isValidUtf8, which tells these cases apart, must accept only
 * well-formed UTF-8.
 */
#include "platform/FileNameEncoding.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

const std::string chinesePath = "/data/db/資料庫/測試.fdb";
// The same path as an earlier version wrote it into DBLIST under Big5.
const std::string chinesePathInBig5 = "/data/db/\xB8\xEA\xAE\xC6\xAEw/\xB4\xFA\xB8\xD5.fdb";

TEST(FileNameEncoding, NamesStayUtf8WhateverTheCodePage)
{
    const FileNameEncoding names("BIG5");
    for (const std::string& path : { chinesePath, std::string("/data/db/café/données.fdb"),
             std::string("/emoji/😀.fdb"), std::string("/plain/DEMO.FDB"), std::string() }) {
        // Valid UTF-8, the empty name included, must come out unchanged in both directions even
        // with Big5 configured.
        EXPECT_EQ(names.toUtf8(path), path);
        EXPECT_EQ(names.fromUtf8(path), path);
    }
}

TEST(FileNameEncoding, ANameAnEarlierVersionWroteInTheCodePageReadsBack)
{
    const FileNameEncoding names("BIG5");
    EXPECT_EQ(names.toUtf8(chinesePathInBig5), chinesePath);
    // Once the name has been read, it is written back in UTF-8 and not in Big5.
    EXPECT_EQ(names.fromUtf8(names.toUtf8(chinesePathInBig5)), chinesePath) << "written back as UTF-8";
}

TEST(FileNameEncoding, BytesValidInNeitherComeBackWhole)
{
    // ANSI_X3.4-1968 is the name glibc gives plain ASCII.
    for (const char* codeSet : { "BIG5", "UTF-8", "ANSI_X3.4-1968" }) {
        const FileNameEncoding names(codeSet);
        for (const std::string& bytes :
            { std::string("/x/\xFF.gdb"), std::string("caf\xE9"), std::string("\xA4") }) {
            EXPECT_EQ(names.fromUtf8(names.toUtf8(bytes)), bytes) << codeSet;
        }
    }
}

TEST(IsValidUtf8, AcceptsWellFormedAndRefusesEverythingElse)
{
    // The last entry must count as invalid UTF-8, since that is what lets a Big5 name be told
    // apart from a UTF-8 one.
    const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        { "", true },
        { "ascii", true },
        { "é中😀", true },
        { "\xEF\xBF\xBF", true }, // U+FFFF
        { "\xF4\x8F\xBF\xBF", true }, // U+10FFFF
        { "\xC3", false }, // cut
        { "\xE4\xB8", false }, // cut
        { "\x80", false }, // stray continuation
        { "\xC0\xAF", false }, // overlong "/"
        { "\xE0\x80\xAF", false }, // overlong "/"
        { "\xED\xA0\x80", false }, // surrogate
        { "\xF4\x90\x80\x80", false }, // beyond U+10FFFF
        { "\xF5\x80\x80\x80", false },
        { "\xE4\x41\x41", false }, // continuation missing
        { chinesePathInBig5, false },
    };
    // PrintToString shows the bytes of the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

} // namespace
} // namespace dravik
