/*
 * Tests PrivateFolder, a folder that only the given user may use. Constructing it creates the
 * folder as 0700, or narrows an existing one that the user owns. It refuses links, plain files,
 * folders it judges to belong to another user and folders whose parent is missing. defaultPath()
 * picks a folder under an absolute, existing XDG_RUNTIME_DIR, else a per-user folder in /tmp.
 * map() turns a drive-C Windows name into a path in the folder, matching existing files without
 * regard to case, and exists() and remove() use that same match.
 */
#include "platform/PrivateFolder.h"
#include "ScratchFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {
namespace {

using test::writeBytes;

// lstat reports a link itself, not its target. Masking with 07777 keeps the permission and special
// bits and drops the file type. It returns 0 when nothing is there.
mode_t modeOf(const std::string& path)
{
    struct stat st { };
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(PrivateFolder, IsCreatedForTheOwnerOnly)
{
    const test::ScratchFolder scratch;
    // With the umask at 0, nothing is stripped from the mode the class asks for, so the 0700 seen
    // below is the class's own choice; the old mask is put back at once.
    const mode_t oldMask = ::umask(0);
    const PrivateFolder folder(scratch / "c", ::geteuid());
    ::umask(oldMask);
    // The path given without a slash comes back with one, so callers can append file names
    // directly.
    EXPECT_EQ(folder.path(), scratch / "c/");
    EXPECT_EQ(modeOf(scratch / "c"), 0700u);
}

TEST(PrivateFolder, ExistingOwnFolderIsNarrowed)
{
    const test::ScratchFolder scratch;
    ::mkdir((scratch / "c").c_str(), 0777);
    ::chmod((scratch / "c").c_str(), 0777);
    // A file inside shows that narrowing keeps the folder's contents; exists() below still finds
    // it.
    writeBytes(scratch / "c/go.bat", "x");
    const PrivateFolder folder(scratch / "c/", ::geteuid());
    EXPECT_EQ(modeOf(scratch / "c"), 0700u);
    EXPECT_TRUE(folder.exists("c:\\go.bat"));
}

TEST(PrivateFolder, UnsafeFoldersAreRefused)
{
    const test::ScratchFolder scratch;
    ::mkdir((scratch / "real").c_str(), 0700);
    ::symlink((scratch / "real").c_str(), (scratch / "link").c_str());
    writeBytes(scratch / "file", "");

    // In turn: a link to a good folder, a plain file, a folder checked against a uid one above the
    // caller's, and a folder whose parent does not exist, which is not created.
    EXPECT_THROW(PrivateFolder(scratch / "link", ::geteuid()), EPrivateFolderError);
    EXPECT_THROW(PrivateFolder(scratch / "file", ::geteuid()), EPrivateFolderError);
    EXPECT_THROW(PrivateFolder(scratch / "real", ::geteuid() + 1), EPrivateFolderError);
    EXPECT_THROW(PrivateFolder(scratch / "missing/c", ::geteuid()), EPrivateFolderError);
    // The refused attempts leave the real folder's mode as it was.
    EXPECT_EQ(modeOf(scratch / "real"), 0700u);
}

TEST(PrivateFolder, DefaultPathFollowsTheRuntimeFolder)
{
    const test::ScratchFolder scratch;
    const std::string fallback = "/tmp/dravik-" + std::to_string(::geteuid());
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because setenv may invalidate the pointer getenv returned.
    const std::string savedValue = saved ? saved : "";

    ::setenv("XDG_RUNTIME_DIR", (scratch / "run").c_str(), 1);
    // An absolute runtime folder counts only once it exists.
    EXPECT_EQ(PrivateFolder::defaultPath(), fallback) << "a runtime folder that does not exist";
    ::mkdir((scratch / "run").c_str(), 0700);
    EXPECT_EQ(PrivateFolder::defaultPath(), scratch / "run/dravik");
    ::setenv("XDG_RUNTIME_DIR", "relative", 1);
    EXPECT_EQ(PrivateFolder::defaultPath(), fallback);
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(PrivateFolder::defaultPath(), fallback);

    // If the variable was unset at the start, it stays unset from the unsetenv above.
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
}

class PrivateFolderNames : public testing::Test {
protected:
    test::ScratchFolder scratch;
    // This member is built from scratch, so scratch has to be declared first: members are
    // constructed in declaration order.
    PrivateFolder folder { scratch / "c", ::geteuid() };
};

TEST_F(PrivateFolderNames, MapWindowsNamesWithoutRegardToCase)
{
    writeBytes(folder.path() + "BACKUP.BAT", "");
    writeBytes(folder.path() + "go.bat", "");
    // go.bat and GO.BAT are two separate files here, which lets the test show that an exact match
    // wins over a case-insensitive one.
    writeBytes(folder.path() + "GO.BAT", "");

    const struct {
        const char* windowsName;
        const char* file;
    } cases[] = {
        { "c:\\backup.bat", "BACKUP.BAT" }, // the existing file, whatever its case
        { "C:\\Backup.bat", "BACKUP.BAT" }, { "c:\\go.bat", "go.bat" }, // an exact match comes first
        { "c:\\Fix.bat", "Fix.bat" }, // a new file keeps the given case
    };
    for (const auto& c : cases)
        EXPECT_EQ(folder.map(c.windowsName), folder.path() + c.file) << c.windowsName;
}

TEST_F(PrivateFolderNames, OnlyPlainNamesOnDriveCAreMapped)
{
    // In turn: no drive, another drive, an empty name, "..", a subfolder, and a forward slash
    // inside the name.
    for (const char* bad : { "Fix.bat", "d:\\Fix.bat", "c:\\", "c:\\..", "c:\\a\\b.bat", "c:\\a/b" })
        EXPECT_THROW(folder.map(bad), std::invalid_argument) << bad;
}

TEST_F(PrivateFolderNames, ExistsAndRemoveUseTheSameMatch)
{
    writeBytes(folder.path() + "Restore.BAT", "");
    EXPECT_TRUE(folder.exists("c:\\restore.bat"));
    EXPECT_TRUE(folder.remove("c:\\restore.bat", PrivateFolder::OnFailure::Throw));
    EXPECT_FALSE(folder.exists("c:\\Restore.bat"));
    // remove() reports success when there was nothing to delete.
    EXPECT_TRUE(folder.remove("c:\\Restore.bat", PrivateFolder::OnFailure::Throw)) << "nothing to delete";
}

TEST_F(PrivateFolderNames, FailedDeletionIsIgnoredOnlyWhenAsked)
{
    ::mkdir((folder.path() + "go.bat").c_str(), 0700);
    // A folder under the mapped name is neither found nor deleted; with Ignore, remove() returns
    // false instead of throwing.
    EXPECT_FALSE(folder.exists("c:\\go.bat")) << "a folder is no file";
    EXPECT_FALSE(folder.remove("c:\\go.bat", PrivateFolder::OnFailure::Ignore));
    EXPECT_THROW(folder.remove("c:\\go.bat", PrivateFolder::OnFailure::Throw), EPrivateFolderError);
}

} // namespace
} // namespace dravik
