/*
 * Tests ProgramFolders, which decides where settings and exchange files live and prepares those
 * folders. choose() takes the program's folder when the user can write there; otherwise it takes
 * the XDG configuration and cache folders, or ~/.config and ~/.cache, each with "dravik/"
 * appended. prepare() makes the user folders private, parents included, refuses a link, and leaves
 * the program's folder alone. canWriteInFolder() is the writability test behind the choice.
 */
#include "platform/PrivateFolder.h"
#include "platform/ProgramFolders.h"
#include "PermissionChecks.h"
#include "ScopedEnvironment.h"
#include "ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {
namespace {

using std::nullopt;
using std::optional;
using std::string;

// lstat keeps a link's own mode; 07777 keeps only permission and special bits, and a missing path
// gives 0.
mode_t modeOf(const string& path)
{
    struct stat st { };
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// One scenario. An absent optional means the variable is not set; a present value, even an empty
// one, is set as given after expand().
struct FolderCase {
    const char* name;
    bool programFolderWritable;
    optional<string> configHome; // "~" stands for the scratch home
    optional<string> cacheHome;
    string settings; // expected, "~" and "<program>" replaced
    string exchange;
};

void PrintTo(const FolderCase& c, std::ostream* out)
{
    *out << c.name;
}

// Only the first "~" and the first "<program>" are replaced, which is enough because each case
// text holds at most one mark. For example, with home "/s/home", "~/conf" becomes "/s/home/conf".
string expand(string text, const string& home, const string& program)
{
    for (const auto& [mark, value] : { std::pair<string, string> { "~", home }, { "<program>", program } })
        if (const auto at = text.find(mark); at != string::npos)
            text.replace(at, mark.size(), value);
    return text;
}

class ProgramFoldersChoice : public testing::TestWithParam<FolderCase> { };

// The program's folder when the user can write there (a build tree, a copy
// in the user's own folder), else the user's configuration and cache folders,
// whose XDG variables count only when they name absolute folders.
TEST_P(ProgramFoldersChoice, FollowsTheRule)
{
    const FolderCase& c = GetParam();
    const test::ScratchFolder scratch;
    const string home = scratch / "home";
    // The trailing slash makes this equal to what choose() reports when it picks the program's
    // folder.
    const string program = scratch / "program/";
    std::filesystem::create_directory(program);
    if (!c.programFolderWritable)
        ::chmod(program.c_str(), 0555);
    test::ScopedEnvironment environment;
    environment.set("HOME", home);
    environment.set("XDG_CONFIG_HOME", c.configHome ? optional(expand(*c.configHome, home, program)) : nullopt);
    environment.set("XDG_CACHE_HOME", c.cacheHome ? optional(expand(*c.cacheHome, home, program)) : nullopt);

    const test::PermissionChecks permissions; // root's rights would make every folder writable
    const ProgramFolders folders = ProgramFolders::choose(program);
    EXPECT_EQ(folders.settings, expand(c.settings, home, program));
    EXPECT_EQ(folders.exchange, expand(c.exchange, home, program));
    // inProgramFolder must be true exactly when the program's folder was writable.
    EXPECT_EQ(folders.inProgramFolder, c.programFolderWritable);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFoldersChoice,
    testing::Values(
        FolderCase { "WritableProgramFolder", true, "~/conf", "~/cache", "<program>", "<program>" },
        FolderCase { "ReadOnlyWithXdgFolders", false, "~/conf", "~/cache", "~/conf/dravik/", "~/cache/dravik/" },
        FolderCase { "ReadOnlyWithoutXdgFolders", false, nullopt, nullopt, "~/.config/dravik/",
            "~/.cache/dravik/" },
        FolderCase { "RelativeXdgFoldersAreIgnored", false, "conf", "", "~/.config/dravik/", "~/.cache/dravik/" },
        FolderCase { "TrailingSlashes", false, "~/conf//", "~/cache/", "~/conf/dravik/", "~/cache/dravik/" }),
    [](const testing::TestParamInfo<FolderCase>& info) { return string(info.param.name); });

TEST(ProgramFolders, CanWriteInFolderHonoursPermissions)
{
    const test::ScratchFolder scratch;
    std::filesystem::create_directory(scratch / "open");
    std::filesystem::create_directory(scratch / "closed");
    ::chmod((scratch / "closed").c_str(), 0555);
    const test::PermissionChecks permissions;
    EXPECT_TRUE(canWriteInFolder(scratch / "open/"));
    EXPECT_FALSE(canWriteInFolder(scratch / "closed/"));
    // A folder that does not exist counts as not writable.
    EXPECT_FALSE(canWriteInFolder(scratch / "missing/"));
}

// The user's folders are made for the owner alone, missing parents too, and
// one that others could read is narrowed; the program's folder is not touched.
TEST(ProgramFolders, PrepareMakesTheUserFoldersPrivate)
{
    const test::ScratchFolder scratch;
    std::filesystem::create_directories(scratch / "cache/dravik");
    ::chmod((scratch / "cache/dravik").c_str(), 0755);
    // The three fields are settings, exchange and inProgramFolder. Here home does not exist yet
    // and cache/dravik exists as 0755, so prepare() must both create folders and narrow one.
    const ProgramFolders folders { scratch / "home/.config/dravik/", scratch / "cache/dravik/", false };
    folders.prepare();
    EXPECT_EQ(modeOf(scratch / "home"), 0700u);
    EXPECT_EQ(modeOf(scratch / "home/.config"), 0700u);
    EXPECT_EQ(modeOf(scratch / "home/.config/dravik"), 0700u);
    EXPECT_EQ(modeOf(scratch / "cache/dravik"), 0700u);

    std::filesystem::create_directory(scratch / "program");
    ::chmod((scratch / "program").c_str(), 0755);
    // With inProgramFolder true, prepare() leaves the 0755 folder unchanged.
    ProgramFolders { scratch / "program/", scratch / "program/", true }.prepare();
    EXPECT_EQ(modeOf(scratch / "program"), 0755u);
}

TEST(ProgramFolders, PrepareRefusesAFolderThatIsALink)
{
    const test::ScratchFolder scratch;
    std::filesystem::create_directory(scratch / "elsewhere");
    std::filesystem::create_directory_symlink(scratch / "elsewhere", scratch / "dravik");
    const ProgramFolders folders { scratch / "dravik/", scratch / "dravik/", false };
    // A link in place of the folder is refused even though it leads to a real folder.
    EXPECT_THROW(folders.prepare(), EPrivateFolderError);
}

} // namespace
} // namespace dravik
