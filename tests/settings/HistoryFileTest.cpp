/*
 * Tests the history-list files. readHistoryFile splits raw bytes into items at CR LF, lone LF or
 * lone CR, stops at a NUL byte and keeps every other byte as it is. writeHistoryFile replaces the
 * file with each item followed by CR LF. mergeHistory combines a window's own list with what the
 * file held when the window started and what it holds now. Open and create failures raise errors
 * that name the path and the system reason.
 */
#include "settings/HistoryFile.h"
#include "AsUnprivilegedUser.h"
#include "CaseName.h"
#include "ScratchFolder.h"
#include "platform/Error.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace dravik {
namespace {

using Items = std::vector<std::string>;
using test::readBytes;
using test::writeBytes;

struct ReadCase {
    const char* name;
    std::string file;
    Items items;
};

class HistoryFileRead : public testing::TestWithParam<ReadCase> { };

TEST_P(HistoryFileRead, SplitsIntoItems)
{
    const test::ScratchFolder folder;
    // Each case writes its bytes into a fresh scratch folder and reads them back as items.
    writeBytes(folder / "DBLIST", GetParam().file);
    EXPECT_EQ(readHistoryFile(folder / "DBLIST"), GetParam().items);
}

// A single line of 100000 bytes checks that no line-length limit splits an item.
const std::string kLongLine(100000, 'p');

// The pair LF CR counts as two breaks, unlike CR LF, so an empty item appears between them.
INSTANTIATE_TEST_SUITE_P(Cases, HistoryFileRead,
    testing::Values(ReadCase { "CrLf", "/db/a.gdb\r\n/db/b.gdb\r\n", { "/db/a.gdb", "/db/b.gdb" } },
        ReadCase { "LfOnly", "a\nb\n", { "a", "b" } }, ReadCase { "CrOnly", "a\rb\r", { "a", "b" } },
        ReadCase { "LfCrIsTwoBreaks", "a\n\rb", { "a", "", "b" } },
        ReadCase { "EmptyItemBetweenOthers", "a\r\n\r\nb\r\n", { "a", "", "b" } },
        ReadCase { "OnlyABreak", "\r\n", { "" } },
        ReadCase { "LastItemWithoutBreak", "a\r\nb", { "a", "b" } }, ReadCase { "EmptyFile", "", {} },
        ReadCase { "NulEndsTheText", std::string("a\r\nb\0c\r\nd\r\n", 11), { "a", "b" } },
        ReadCase { "BytesKeptAsTheyAre", "\xA4\xA4\xA4\xE5 \t\r\n", { "\xA4\xA4\xA4\xE5 \t" } },
        ReadCase { "HugeLine", "x\r\n" + kLongLine + "\r\ny", { "x", kLongLine, "y" } }),
    test::CaseName());

TEST(HistoryFile, WritesEveryItemWithCrLf)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "DBIPLIST", "an older and longer content\r\n");
    // The shorter write must truncate the older, longer content, and an empty item is written as a
    // bare CR LF.
    writeHistoryFile(folder / "DBIPLIST", { "10.0.0.1", "", "\xA5\x44" });
    EXPECT_EQ(readBytes(folder / "DBIPLIST"), "10.0.0.1\r\n\r\n\xA5\x44\r\n");

    // An empty list leaves a zero-length file.
    writeHistoryFile(folder / "DBIPLIST", {});
    EXPECT_EQ(readBytes(folder / "DBIPLIST"), "");
}

TEST(HistoryFile, LineFeedFileComesBackWithCrLf)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "DBIPLIST", "a\nb\n");
    writeHistoryFile(folder / "DBIPLIST", readHistoryFile(folder / "DBIPLIST"));
    EXPECT_EQ(readBytes(folder / "DBIPLIST"), "a\r\nb\r\n");
}

TEST(HistoryFile, UnreadableFileNamesPathAndReason)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "DBLIST", "a\r\n");
    ::chmod((folder / "DBLIST").c_str(), 0);
    // Mode 0 blocks reading only for a user without privileges, so the read runs as one; the
    // expected outcome shows the thrown message after "exception: ".
    const std::string outcome = test::asUnprivilegedUser([&] {
        readHistoryFile(folder / "DBLIST");
        return std::string("read");
    });
    EXPECT_EQ(outcome, "exception: Cannot open file \"" + folder / "DBLIST" + "\". Permission denied");
}

TEST(HistoryFile, UncreatableFileNamesPathAndReason)
{
    const test::ScratchFolder folder;
    try {
        // The parent folder does not exist, so the file cannot be created.
        writeHistoryFile(folder / "missing/DBLIST", { "a" });
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
            "Cannot create file \"" + folder / "missing/DBLIST" + "\". No such file or directory");
    }
}

TEST(HistoryFile, MergeKeepsTheWindowsOwnThenWhatOthersSavedSinceItStarted)
{
    const struct {
        const char* what;
        Items own;
        Items atStart;
        Items saved;
        Items merged;
    } cases[] = {
        { "no file", { "a", "b" }, {}, {}, { "a", "b" } },
        { "a window alone", { "a", "b", "c" }, { "a", "b" }, { "a", "b" }, { "a", "b", "c" } },
        { "another window added x and y", { "a", "c" }, { "a" }, { "a", "x", "y" }, { "a", "c", "x", "y" } },
        { "both added the same", { "a", "x" }, { "a" }, { "a", "x" }, { "a", "x" } },
        { "read items this window shows another way", { "a-as-shown", "c" }, { "a-as-read" },
            { "a-as-read", "x" }, { "a-as-shown", "c", "x" } },
        { "presets, and another window saved first", { "p1", "p2", "c" }, {}, { "p1", "p2", "x" },
            { "p1", "p2", "c", "x" } },
        { "empty items count as items", { "a", "" }, { "a" }, { "a", "", "x", "x" }, { "a", "", "x" } },
        { "the window's own repeats stay", { "a", "a" }, {}, {}, { "a", "a" } },
    };
    // The window's own items come first as they are, then each item of `saved` found in neither
    // `own` nor `atStart`, once. In "another window added x and y", own {a, c}, atStart {a} and
    // saved {a, x, y} give {a, c, x, y}.
    for (const auto& c : cases)
        EXPECT_EQ(mergeHistory(c.own, c.atStart, c.saved), c.merged) << c.what;
}

TEST(HistoryFile, MergedWithTheFileAsItIsNow)
{
    const test::ScratchFolder folder;
    // With no file on disk, the window's own list comes back alone and `atStart` plays no part.
    EXPECT_EQ(mergedWithHistoryFile(folder / "DBLIST", { "a" }, { "old" }), Items { "a" });
    writeBytes(folder / "DBLIST", "a\r\nx\r\n");
    // The file is read as it is now, so x, saved by another window since, is appended after the
    // window's own items.
    EXPECT_EQ(mergedWithHistoryFile(folder / "DBLIST", { "a", "b" }, { "a" }), (Items { "a", "b", "x" }));
}

} // namespace
} // namespace dravik
