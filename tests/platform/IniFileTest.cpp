/*
 * Tests IniFile. readString finds the first matching key in the first matching section, ignoring
 * case, blanks, enclosing quotes, a byte order mark and the line break style, and gives the
 * default when the file or the key is missing. writeString and writeStrings change only the named
 * key and keep every other byte, including the file's own line breaks. Writing puts a new regular
 * file in place of the old one, so a symbolic link becomes a file, a folder that forbids new
 * entries leaves the file untouched, and pipes and folders are refused.
 */
#include "platform/IniFile.h"
#include "AsUnprivilegedUser.h"
#include "CaseName.h"
#include "ScratchFolder.h"
#include "platform/Error.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {
namespace {

using test::readBytes;
using test::writeBytes;

// One read case: file is the whole file content, and expected is what readString must return,
// "<default>" when nothing matches.
struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
};

class IniFileRead : public testing::TestWithParam<ReadCase> { };

TEST_P(IniFileRead, FindsTheValue)
{
    const test::ScratchFolder folder;
    // Each case writes a fresh file in its own scratch folder, so cases cannot see each other's
    // files.
    writeBytes(folder / "dravik.ini", GetParam().file);
    const IniFile ini(folder / "dravik.ini");
    EXPECT_EQ(ini.readString(GetParam().section, GetParam().key, "<default>"), GetParam().expected);
}

// 3000 bytes, well past the 2047 at which a value is cut.
const std::string kLongValue(3000, 'v');

// Sections are not merged: only the first [Form] is searched, and within it the first host line
// wins. A line starting with ';' is no key. The NUL case passes a length of 20 so that the string
// keeps its embedded NUL, and the value ends there. Big5 bytes come back unconverted, and a
// 100000-byte line does not hide the key after it.
INSTANTIATE_TEST_SUITE_P(Cases, IniFileRead,
    testing::Values(ReadCase { "Plain", "[Form]\r\nDatabasename=/db/a.gdb\r\nhost=10.0.0.1\r\n", "Form",
                        "host", "10.0.0.1" },
        ReadCase { "CaseOfNamesIgnored", "[FORM]\r\nDATABASENAME=x\r\n", "form", "databasename", "x" },
        ReadCase {
            "BlanksAroundNamesAndValue", "  [ Form ]  \r\n  host  =  a b  \r\n", "Form", "host", "a b" },
        ReadCase { "EnclosingQuotesRemoved", "[Form]\r\nhost=\"a b\"\r\n", "Form", "host", "a b" },
        ReadCase { "EmptyValue", "[Form]\r\nhost=\r\n", "Form", "host", "" },
        ReadCase {
            "KeyOfOtherSection", "[Other]\r\nhost=no\r\n[Form]\r\nx=1\r\n", "Form", "host", "<default>" },
        ReadCase { "FirstSectionOnly", "[Form]\r\nx=1\r\n[Form]\r\nhost=2\r\n", "Form", "host", "<default>" },
        ReadCase { "FirstKeyWins", "[Form]\r\nhost=1\r\nhost=2\r\n", "Form", "host", "1" },
        ReadCase { "MissingSection", "[Other]\r\nhost=1\r\n", "Form", "host", "<default>" },
        ReadCase { "KeyBeforeAnySection", "host=1\r\n[Form]\r\n", "Form", "host", "<default>" },
        ReadCase { "CommentIsNoKey", "[Form]\r\n;host=1\r\nhost=2\r\n", "Form", "host", "2" },
        ReadCase { "LineFeedsOnly", "[Options]\nCodePage=BIG5\n", "Options", "CodePage", "BIG5" },
        ReadCase { "CarriageReturnsOnly", "[Options]\rCodePage=BIG5\r", "Options", "CodePage", "BIG5" },
        ReadCase { "ByteOrderMark", "\xEF\xBB\xBF[Form]\r\nhost=h\r\n", "Form", "host", "h" },
        ReadCase { "NulEndsValue", std::string("[Form]\r\nhost=ab\0cd\r\n", 20), "Form", "host", "ab" },
        ReadCase { "Big5Value", "[Form]\r\nDatabasename=\xA4\xA4\xA4\xE5.gdb\r\n", "Form", "Databasename",
            "\xA4\xA4\xA4\xE5.gdb" },
        ReadCase { "CutAfter2047", "[Form]\r\nhost=" + kLongValue + "\r\n", "Form", "host",
            kLongValue.substr(0, 2047) },
        ReadCase { "LongLineBeforeTheKey", "[Form]\r\nx=" + std::string(100000, 'x') + "\r\nhost=h\r\n",
            "Form", "host", "h" }),
    test::CaseName());

TEST(IniFile, MissingOrUnreadableFileGivesTheDefault)
{
    const test::ScratchFolder folder;
    // A file that does not exist gives the default.
    EXPECT_EQ(IniFile(folder / "none.ini").readString("Form", "host", "d"), "d");

    ::mkdir((folder / "folder.ini").c_str(), 0755);
    // A folder in place of the file also gives the default instead of an error.
    EXPECT_EQ(IniFile(folder / "folder.ini").readString("Form", "host", "d"), "d");

    writeBytes(folder / "locked.ini", "[Form]\r\nhost=secret\r\n");
    ::chmod((folder / "locked.ini").c_str(), 0);
    // Mode 0 stops reading only for a user without root rights, so the read runs inside
    // asUnprivilegedUser and must give the default.
    EXPECT_EQ(test::asUnprivilegedUser(
                  [&] { return IniFile(folder / "locked.ini").readString("Form", "host", "d"); }),
        "d");
}

TEST(IniFile, BinaryFileWithNulsIsReadWithoutHarm)
{
    const test::ScratchFolder folder;
    std::string binary;
    // 239 is odd, so i*239 mod 256 passes through all 256 byte values, NUL included, again and
    // again: i=0 gives 0, i=1 gives 239.
    for (unsigned i = 0; i < 300000; ++i)
        binary.push_back(static_cast<char>(i * 239u % 256u));
    // The section starts on its own line after the binary data, and must still be found.
    writeBytes(folder / "x.ini", binary + "\n[Form]\nhost=h\n");
    EXPECT_EQ(IniFile(folder / "x.ini").readString("Form", "host", "d"), "h");
}

struct WriteCase {
    const char* name;
    std::string before; // empty: no file
    const char* key;
    const char* value;
    std::string after;
};

class IniFileWrite : public testing::TestWithParam<WriteCase> { };

TEST_P(IniFileWrite, ChangesOnlyTheKey)
{
    const test::ScratchFolder folder;
    const std::string path = folder / "dravik.ini";
    // An empty before means no file is written, so writeString must create the file.
    if (!GetParam().before.empty())
        writeBytes(path, GetParam().before);
    IniFile(path).writeString("Form", GetParam().key, GetParam().value);
    EXPECT_EQ(readBytes(path), GetParam().after);
}

// A comment, another section with its own host key, and a blank line; all of it must come through
// unchanged, and that host must not be touched.
const std::string kOthers = "; settings\r\n[Other]\r\nhost=keep\r\n\r\n";

// ReplacesKeepingOthers shows that matching ignores case: the stored name DATABASENAME keeps its
// spelling, while the blanks around it are dropped. A new key goes after the section's last
// non-blank line, before any blank line. New lines use the file's own break, "\r\n", "\n" or "\r",
// with "\r\n" for a new file. A last line without a break gets one first. Only the first [Form] is
// changed. The NUL string of length 6 keeps a and \0 so that those bytes are checked.
INSTANTIATE_TEST_SUITE_P(Cases, IniFileWrite,
    testing::Values(WriteCase { "NewFile", "", "host", "h", "[Form]\r\nhost=h\r\n" },
        WriteCase { "EmptyValue", "", "host", "", "[Form]\r\nhost=\r\n" },
        WriteCase { "ReplacesKeepingOthers", kOthers + "[form]\r\n DATABASENAME = old\r\nX=1\r\n",
            "Databasename", "new", kOthers + "[form]\r\nDATABASENAME=new\r\nX=1\r\n" },
        WriteCase { "NewKeyEndsItsSection", "[Form]\r\nA=1\r\n\r\n[B]\r\nk=v\r\n", "host", "h",
            "[Form]\r\nA=1\r\nhost=h\r\n\r\n[B]\r\nk=v\r\n" },
        WriteCase { "NewSectionAtTheEnd", kOthers, "host", "h", kOthers + "[Form]\r\nhost=h\r\n" },
        WriteCase { "LineFeedFileKeepsLineFeeds", "[B]\nk=v\n", "host", "h", "[B]\nk=v\n[Form]\nhost=h\n" },
        WriteCase { "CarriageReturnFile", "[Form]\rA=1\r", "host", "h", "[Form]\rA=1\rhost=h\r" },
        WriteCase { "LastLineWithoutBreak", "[B]\r\nk=v", "host", "h", "[B]\r\nk=v\r\n[Form]\r\nhost=h\r\n" },
        WriteCase { "SectionAtEndWithoutBreak", "[Form]\r\nA=1", "host", "h", "[Form]\r\nA=1\r\nhost=h\r\n" },
        WriteCase { "FirstOfTwoSections", "[Form]\r\nA=1\r\n[Form]\r\nhost=2\r\n", "host", "h",
            "[Form]\r\nA=1\r\nhost=h\r\n[Form]\r\nhost=2\r\n" },
        WriteCase { "ReplacesAHugeValue", "[Form]\r\nhost=" + std::string(100000, 'x') + "\r\nz=1\r\n",
            "host", "h", "[Form]\r\nhost=h\r\nz=1\r\n" },
        WriteCase { "KeepsHugeLinesAndNuls",
            "[Form]\r\nx=" + std::string(100000, 'x') + "\r\n" + std::string("a\0b\xff\r\n", 6), "host", "h",
            "[Form]\r\nx=" + std::string(100000, 'x') + "\r\n" + std::string("a\0b\xff\r\n", 6)
                + "host=h\r\n" }),
    test::CaseName());

TEST(IniFile, WritesTheFormSectionFromScratch)
{
    const test::ScratchFolder folder;
    IniFile ini(folder / "dravik.ini");
    // Two writes in a row build the section in call order. Reading back ignores the case of the
    // section and key names.
    ini.writeString("Form", "Databasename", "/data/a.gdb");
    ini.writeString("Form", "host", "10.0.0.1");
    EXPECT_EQ(readBytes(folder / "dravik.ini"), "[Form]\r\nDatabasename=/data/a.gdb\r\nhost=10.0.0.1\r\n");
    EXPECT_EQ(ini.readString("FORM", "DatabaseName", ""), "/data/a.gdb");
}

TEST(IniFile, SeveralKeysAtOnceGiveWhatOneAfterTheOtherGives)
{
    // Inputs: no content, a section followed by a blank line and another section, duplicate keys
    // with "\n" breaks, and a last line without a break.
    const std::string befores[] = {
        "",
        "[Form]\r\nhost=old\r\n\r\n[B]\r\nk=v\r\n",
        "[B]\nk=v\n[form]\nDATABASENAME=x\nhost=y\nhost=z\n",
        "[Form]\r\nA=1",
    };
    for (const std::string& before : befores) {
        const test::ScratchFolder folder;
        writeBytes(folder / "one.ini", before);
        writeBytes(folder / "both.ini", before);
        IniFile(folder / "one.ini").writeString("Form", "Databasename", "/d.gdb");
        IniFile(folder / "one.ini").writeString("Form", "host", "h");
        // writeStrings with both pairs must give exactly the bytes that two separate writeString
        // calls give.
        IniFile(folder / "both.ini").writeStrings("Form", { { "Databasename", "/d.gdb" }, { "host", "h" } });
        EXPECT_EQ(readBytes(folder / "both.ini"), readBytes(folder / "one.ini")) << before;
    }
}

TEST(IniFile, ReplacesASymbolicLinkKeepingTheKeysItLedTo)
{
    const test::ScratchFolder folder;
    const test::ScratchFolder elsewhere;
    writeBytes(elsewhere / "real.ini", "[Form]\r\nhost=a\r\n[Other]\r\nk=v\r\n");
    ::symlink((elsewhere / "real.ini").c_str(), (folder / "dravik.ini").c_str());
    IniFile(folder / "dravik.ini").writeString("Form", "host", "b");
    struct stat st { };
    // lstat examines the link path itself, not its target, so S_ISREG shows that the link was
    // replaced by a regular file. The new file holds the target's keys plus the change, while the
    // target keeps its old content.
    ASSERT_EQ(::lstat((folder / "dravik.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(readBytes(folder / "dravik.ini"), "[Form]\r\nhost=b\r\n[Other]\r\nk=v\r\n");
    EXPECT_EQ(readBytes(elsewhere / "real.ini"), "[Form]\r\nhost=a\r\n[Other]\r\nk=v\r\n");
}

TEST(IniFile, WrittenFileHasTheModeAsked)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "open.ini", "[Form]\r\n");
    ::chmod((folder / "open.ini").c_str(), 0666);
    IniFile(folder / "open.ini").writeString("Form", "host", "h");
    // The open.ini write has no mode argument and must end at 0600 even though the old file was
    // 0666; new.ini is made with the 0640 asked for.
    IniFile(folder / "new.ini", 0640).writeString("Form", "host", "h");
    for (const auto& [name, mode] : { std::pair { "open.ini", 0600 }, std::pair { "new.ini", 0640 } }) {
        struct stat st { };
        ASSERT_EQ(::stat((folder / name).c_str(), &st), 0);
        // Masking with 0777 keeps only the permission bits and drops the file type.
        EXPECT_EQ(st.st_mode & 0777, mode_t(mode)) << name;
    }
}

TEST(IniFile, NamedPipeIsNeitherWaitedOnNorWritten)
{
    const test::ScratchFolder folder;
    // Opening a named pipe for reading blocks until a writer appears, so readString must give the
    // default without waiting, or the test hangs.
    ASSERT_EQ(::mkfifo((folder / "dravik.ini").c_str(), 0600), 0);
    ::symlink((folder / "dravik.ini").c_str(), (folder / "link.ini").c_str());
    for (const char* name : { "dravik.ini", "link.ini" }) {
        IniFile ini(folder / name);
        EXPECT_EQ(ini.readString("Form", "host", "<default>"), "<default>");
        try {
            ini.writeString("Form", "host", "h");
            ADD_FAILURE() << "written";
        } catch (const EIniFileException& e) {
            // The message must match exactly, naming the path and the reason.
            EXPECT_EQ(
                e.what(), "Unable to write to " + folder / name + ". It is a named pipe, not a regular file");
        }
    }
}

TEST(IniFile, FailedWriteLeavesTheFileIntact)
{
    const test::ScratchFolder folder;
    const std::string original = "[Form]\r\nhost=a\r\n; keep me\r\n";
    writeBytes(folder / "dravik.ini", original);
    ::chmod((folder / "dravik.ini").c_str(), 0666);
    ::chmod(folder.path().c_str(), 0555);

    const std::string outcome = test::asUnprivilegedUser([&] {
        IniFile(folder / "dravik.ini").writeString("Form", "host", "b");
        return std::string("written");
    });

    // This outcome means the write threw with this message instead of returning "written".
    EXPECT_EQ(outcome, "exception: Unable to write to " + folder / "dravik.ini");
    EXPECT_EQ(readBytes(folder / "dravik.ini"), original);
    ::chmod(folder.path().c_str(), 0755);
}

TEST(IniFile, UnreadableFileIsNotOverwritten)
{
    const test::ScratchFolder folder;
    ::mkdir((folder / "dravik.ini").c_str(), 0755);
    // A folder at the path cannot be read as a file; the write must throw instead of putting a
    // file in its place.
    EXPECT_THROW(IniFile(folder / "dravik.ini").writeString("Form", "host", "b"), EIniFileException);
    struct stat st { };
    ASSERT_EQ(::stat((folder / "dravik.ini").c_str(), &st), 0);
    // The path must still be a folder after the failed write.
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

} // namespace
} // namespace dravik
