/*
 * Tests replacing a file's contents as a whole. A ReplacingFile gathers the bytes through
 * append(), writeAt() and truncate(), and commit() puts them in place under the name. Until
 * commit(), the old file stays whole, and a finished replacement leaves only the target name in
 * the folder. replaceFile() does the same in one call with a given mode, and existingModeOr()
 * gives the mode to reuse for an existing file.
 */
#include "platform/ReplacingFile.h"
#include "AsUnprivilegedUser.h"
#include "ScratchFolder.h"
#include "platform/Error.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dravik {
namespace {

using test::readBytes;
using test::writeBytes;

// The names are sorted so that comparisons do not depend on directory order; listing the folder
// also shows that no extra file was left behind.
std::vector<std::string> namesIn(const test::ScratchFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Throws rather than returning 0, so a missing file cannot pass for a mode.
mode_t permissionsOf(const std::string& path)
{
    struct stat st { };
    if (::lstat(path.c_str(), &st) != 0)
        throw std::runtime_error("cannot stat " + path);
    return st.st_mode & 07777;
}

// Sets the umask for the test and puts the old one back.
class Umask {
public:
    explicit Umask(mode_t mask)
        : saved_(::umask(mask))
    {
    }
    ~Umask() { ::umask(saved_); }

private:
    mode_t saved_;
};

TEST(ReplacingFile, PutsExactlyTheBytesInPlaceWithTheMode)
{
    // A fixed umask of 022 makes the expected modes independent of the mask of whoever runs the
    // tests.
    const Umask mask(022);
    struct Case {
        const char* old;
        mode_t mode;
        mode_t expected;
    };
    // An old file that is 0666 and longer than the new contents must end up with exactly the new
    // bytes and the requested mode, not its old mode.
    for (const Case& c : { Case { nullptr, kPrivateFileMode, 0600 },
             Case { "old, longer", kPrivateFileMode, 0600 }, Case { nullptr, kDocumentFileMode, 0644 } }) {
        const test::ScratchFolder folder;
        if (c.old) {
            writeBytes(folder / "f", c.old);
            ::chmod((folder / "f").c_str(), 0666);
        }
        // The length is given explicitly so the embedded NUL is kept; the readback shows NUL and
        // CR LF pass through unchanged.
        replaceFile(folder / "f", std::string("new\0\r\n", 6), c.mode);
        EXPECT_EQ(readBytes(folder / "f"), std::string("new\0\r\n", 6));
        EXPECT_EQ(permissionsOf(folder / "f"), c.expected) << std::oct << c.mode;
        EXPECT_EQ(namesIn(folder), std::vector<std::string> { "f" });
    }
}

TEST(ReplacingFile, ReplacesALinkAndLeavesWhereItLedAlone)
{
    const test::ScratchFolder folder;
    const test::ScratchFolder elsewhere;
    writeBytes(elsewhere / "precious", "keep me");
    ::symlink((elsewhere / "precious").c_str(), (folder / "temp.cds").c_str());
    // The link itself is replaced by a regular file; its target keeps "keep me".
    replaceFile(folder / "temp.cds", "results", kPrivateFileMode);
    EXPECT_EQ(readBytes(elsewhere / "precious"), "keep me");
    struct stat st { };
    ASSERT_EQ(::lstat((folder / "temp.cds").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(readBytes(folder / "temp.cds"), "results");
}

TEST(ReplacingFile, RefusesANameThatIsNoFileAndWritesNothing)
{
    const test::ScratchFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((folder / "folder").c_str(), 0700), 0);
    const std::pair<const char*, const char*> cases[] = {
        { "pipe", "It is a named pipe, not a regular file" },
        { "folder", "It is a folder, not a regular file" },
    };
    for (const auto& [name, reason] : cases) {
        try {
            replaceFile(folder / name, "x", kPrivateFileMode);
            ADD_FAILURE() << name << " was replaced";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.what(), "Cannot create file \"" + folder / name + "\". " + reason);
        }
    }
    // Only the two original names remain, so a refused replacement creates nothing in the folder.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string> { "folder", "pipe" }));
}

TEST(ReplacingFile, UnfinishedWriteLeavesTheOldFileWhole)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "DBLIST", "a\r\nb\r\n");
    {
        // The object goes out of scope without commit(), so the old contents and the single name
        // must remain.
        ReplacingFile file(folder / "DBLIST", kPrivateFileMode);
        file.append("half");
    }
    EXPECT_EQ(readBytes(folder / "DBLIST"), "a\r\nb\r\n");
    EXPECT_EQ(namesIn(folder), std::vector<std::string> { "DBLIST" });

    // A process killed in the middle of the write.
    const pid_t child = ::fork();
    // The child kills itself before commit() and never returns into the test framework; after it
    // dies, only the file's contents are checked.
    if (child == 0) {
        ReplacingFile file(folder / "DBLIST", kPrivateFileMode);
        file.append("half");
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readBytes(folder / "DBLIST"), "a\r\nb\r\n");
}

TEST(ReplacingFile, FolderWithoutWriteAccessIsReported)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "f", "old");
    ::chmod((folder / "f").c_str(), 0666);
    ::chmod(folder.path().c_str(), 0555);
    const std::string outcome = test::asUnprivilegedUser([&] {
        replaceFile(folder / "f", "new", kPrivateFileMode);
        return std::string("written");
    });
    ::chmod(folder.path().c_str(), 0755);
    // asUnprivilegedUser reports a thrown exception as "exception: " followed by its message.
    EXPECT_EQ(outcome, "exception: Cannot create file \"" + folder / "f" + "\". Permission denied");
    EXPECT_EQ(readBytes(folder / "f"), "old");
}

TEST(ReplacingFile, WritesAtAnOffsetAndStartsAgainWhenTruncated)
{
    const test::ScratchFolder folder;
    ReplacingFile file(folder / "f", kPrivateFileMode);
    file.append("abcdef");
    // writeAt overwrites in place: "abcdef" with "XY" at offset 2 gives "abXYef".
    file.writeAt(2, "XY");
    file.commit();
    EXPECT_EQ(readBytes(folder / "f"), "abXYef");

    ReplacingFile again(folder / "f", kPrivateFileMode);
    again.append("zzz");
    // truncate() drops the appended "zzz", so the next append starts from offset 0 and the result
    // is "q".
    again.truncate();
    again.append("q");
    again.commit();
    EXPECT_EQ(readBytes(folder / "f"), "q");
}

TEST(ReplacingFile, ExistingModeOrTheDefault)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "doc.sql", "x");
    ::chmod((folder / "doc.sql").c_str(), 0640);
    EXPECT_EQ(existingModeOr(folder / "doc.sql", kDocumentFileMode), mode_t(0640));
    // With no existing file, the given default comes back unchanged.
    EXPECT_EQ(existingModeOr(folder / "new.sql", kDocumentFileMode), kDocumentFileMode);
}

} // namespace
} // namespace dravik
