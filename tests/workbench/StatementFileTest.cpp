/*
 * Checks loading statement text from a file into the editor's MemoText and saving it back. The
 * round trip shows that loading turns LF and lone CR breaks into CR LF and stops at a NUL byte,
 * and that saving writes the editor text byte for byte under the given name. Other tests cover
 * replacing a longer file, loading a large file, the editor's capacity limit and the messages of
 * open and create failures, none of which may change the editor's text.
 */
#include "workbench/StatementFile.h"
#include "AsUnprivilegedUser.h"
#include "platform/Error.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace dravik {
namespace {

using test::readBytes;
using test::writeBytes;

TEST(StatementFile, LoadThenSaveGivesCrLfBytes)
{
    // file is what goes to disk; text is what the editor must hold after loading and what the
    // saved file must contain. The case with a NUL byte gives its length of 17 explicitly, because
    // a plain literal would end at the NUL.
    const struct {
        std::string file;
        std::string text;
    } cases[] = {
        { "SELECT *\r\nFROM T", "SELECT *\r\nFROM T" },
        { "SELECT *\nFROM T\n", "SELECT *\r\nFROM T\r\n" },
        { "a\rb", "a\r\nb" },
        { std::string("SELECT 1\0garbage\n", 17), "SELECT 1" },
        { "\xA5\x5C\xB5\xA7\r\n", "\xA5\x5C\xB5\xA7\r\n" },
        { "", "" },
    };
    for (const auto& c : cases) {
        // A fresh folder per case keeps each round trip from seeing the files of the previous
        // case.
        const test::ScratchFolder folder;
        writeBytes(folder / "in.txt", c.file);
        MemoText memo;
        loadStatementFile(folder / "in.txt", memo);
        EXPECT_EQ(memo.text(), c.text);
        // Saving to "query", a name without an extension, checks that the name is used unchanged.
        saveStatementFile(folder / "query", memo);
        EXPECT_EQ(readBytes(folder / "query"), c.text) << "no BOM, no break added, name kept";
    }
}

TEST(StatementFile, SaveReplacesAnExistingFile)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "q.txt", "a much longer old content");
    MemoText memo;
    memo.setText("new");
    saveStatementFile(folder / "q.txt", memo);
    EXPECT_EQ(readBytes(folder / "q.txt"), "new");
}

TEST(StatementFile, SeveralMegabytesLoad)
{
    const test::ScratchFolder folder;
    std::string file;
    for (int i = 0; i < 200000; ++i)
        file += "INSERT INTO T VALUES (1);\n";
    writeBytes(folder / "big.txt", file);
    MemoText memo;
    loadStatementFile(folder / "big.txt", memo);
    EXPECT_EQ(memo.lineCount(), 200000u);
    // Each of the 200000 LF breaks becomes CR LF, so the loaded text is one byte longer per line.
    EXPECT_EQ(memo.text().size(), file.size() + 200000);
}

TEST(StatementFile, FailuresKeepTheEditorText)
{
    const test::ScratchFolder folder;
    // With a capacity of 8, the 9-byte file is too long outright, while the 8-byte "1\n2\n3\n4\n"
    // only exceeds it once each LF grows to CR LF.
    MemoText memo(8);
    memo.setText("keep");

    writeBytes(folder / "long.txt", "123456789");
    EXPECT_THROW(loadStatementFile(folder / "long.txt", memo), EMemoCapacityError);
    writeBytes(folder / "grows.txt", "1\n2\n3\n4\n");
    EXPECT_THROW(loadStatementFile(folder / "grows.txt", memo), EMemoCapacityError);

    try {
        loadStatementFile(folder / "missing.txt", memo);
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()),
            "Cannot open file \"" + folder / "missing.txt" + "\". No such file or directory");
    }
    try {
        saveStatementFile(folder / "no/such/folder.txt", memo);
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
            "Cannot create file \"" + folder / "no/such/folder.txt" + "\". No such file or directory");
    }
    // After two capacity errors and two file errors, the editor still holds the text set before
    // them.
    EXPECT_EQ(memo.text(), "keep");
}

TEST(StatementFile, UnreadableFileNamesTheReason)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "secret.txt", "x");
    ::chmod((folder / "secret.txt").c_str(), 0);
    const std::string outcome = test::asUnprivilegedUser([&] {
        MemoText memo;
        loadStatementFile(folder / "secret.txt", memo);
        return memo.text();
    });
    EXPECT_EQ(outcome, "exception: Cannot open file \"" + folder / "secret.txt" + "\". Permission denied");
}

} // namespace
} // namespace dravik
