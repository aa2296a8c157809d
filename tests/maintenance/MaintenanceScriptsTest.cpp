/*
 * Tests the maintenance scripts. backupTarget and toolsDatabaseName build names. fixFiles,
 * backupFiles and restoreFiles build a MaintenanceFiles value, and writeMaintenanceFiles writes it
 * into a PrivateFolder as a script plus the go.bat launcher that calls it. The file tests check
 * every byte of both files. They also check that a refused value leaves no file, and that the
 * script is written before the launcher, so a script that fails leaves no launcher. A folder or
 * named pipe at a script name is refused with EFCreateError. A link at go.bat is replaced rather
 * than followed.
 */
#include "maintenance/MaintenanceScripts.h"
#include "ScratchFolder.h"
#include "maintenance/ScriptValue.h"

#include "platform/TextFile.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {
namespace {

using test::readBytes;

// The header each expected script starts with, in CRLF lines. Each case's script is this followed
// by its own tool lines.
const std::string kStart = "@c:\r\n@cd\\program Files\\Firebird\\FireBird_1_5\\bin\r\n@rem "
                           "=================================================\r\n";

// A name holding ".gbk" anywhere is kept as chosen, even in a folder name or before another
// extension. The match is case-sensitive, so "/save/SHOP.GBK" gains a second extension. Blanks are
// not quoted here; quoting happens only when the script is written.
TEST(MaintenanceScripts, BackupTargetEndsInGbkUnlessTheNameHoldsIt)
{
    const std::pair<std::string, std::string> cases[] = {
        { "/save/shop", "/save/shop.gbk" },
        { "/save/shop.gbk", "/save/shop.gbk" },
        { "/save/old.gbk.1", "/save/old.gbk.1" },
        { "/save/SHOP.GBK", "/save/SHOP.GBK.gbk" },
        { "/save.gbk/shop", "/save.gbk/shop" },
        { "/save/shop.gb", "/save/shop.gb.gbk" },
        { "/save/my shop", "/save/my shop.gbk" },
    };
    for (const auto& [chosen, target] : cases)
        EXPECT_EQ(backupTarget(chosen), target) << chosen;
}

TEST(MaintenanceScripts, ToolsReachTheServerOrWithoutAddressTheLocalEngine)
{
    // Address and path are joined with a colon. An address with an empty path still keeps its
    // colon.
    EXPECT_EQ(toolsDatabaseName("10.0.0.1", "/db/a.fdb"), "10.0.0.1:/db/a.fdb");
    EXPECT_EQ(toolsDatabaseName("10.0.0.1", ""), "10.0.0.1:");
    // Without an address, only the path is used, so the tools open the database through the local
    // engine.
    EXPECT_EQ(toolsDatabaseName("", "/db/a.fdb"), "/db/a.fdb");
    // Nothing is trimmed: the blanks in both parts reach the result unchanged, on both sides of
    // the colon.
    EXPECT_EQ(toolsDatabaseName(" ", " /db/a.fdb "), " : /db/a.fdb ");
    EXPECT_EQ(toolsDatabaseName("", ""), "");
}

// Each test gets a fresh scratch folder whose "c/" subfolder stands as the drive the files are
// written into.
class MaintenanceFilesTest : public testing::Test {
protected:
    std::string file(const char* name) const { return readBytes(root + name); }
    // Reports which of the four file names exist, in a fixed order, so a test can check that
    // nothing at all was written.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const char* name : { "Fix.bat", "Backup.bat", "Restore.bat", "go.bat" })
            if (fileExists(root + name))
                names.emplace_back(name);
        return names;
    }

    test::ScratchFolder scratch;
    std::string root = scratch / "c/";
    // Members initialise in declaration order: scratch first, then root from it, then drive from
    // root. Reordering them would build drive from an empty root.
    PrivateFolder drive { root, ::geteuid() };
};

// Every byte of the script and the launcher each command writes.
TEST_F(MaintenanceFilesTest, EachCommandWritesItsScriptThenTheLauncher)
{
    // build is deferred in a std::function so each case's files are made inside the loop, one at a
    // time.
    const struct {
        const char* name;
        std::function<MaintenanceFiles()> build;
        const char* script;
        std::string scriptBytes;
        std::string launcherBytes;
    } cases[] = {
        { "fix", [] { return fixFiles("10.0.0.1:/db/shop.fdb"); }, "Fix.bat",
            kStart
                + "@rem gfix -user SYSDBA -v -full database.gdb\r\n"
                  "@rem gfix -user SYSDBA -mend -full -ignore database.gdb\r\n"
                  "@gfix -user SYSDBA -validate -full 10.0.0.1:/db/shop.fdb\r\n"
                  "@gfix -user SYSDBA -mend -full -ignore 10.0.0.1:/db/shop.fdb\r\n",
            "@c:\r\n@cd\\\r\n@Fix.bat \r\n" },
        { "fix with blanks", [] { return fixFiles(" 10.0.0.1:/my db/shop.fdb "); }, "Fix.bat",
            kStart
                + "@rem gfix -user SYSDBA -v -full database.gdb\r\n"
                  "@rem gfix -user SYSDBA -mend -full -ignore database.gdb\r\n"
                  "@gfix -user SYSDBA -validate -full \" 10.0.0.1:/my db/shop.fdb \"\r\n"
                  "@gfix -user SYSDBA -mend -full -ignore \" 10.0.0.1:/my db/shop.fdb \"\r\n",
            "@c:\r\n@cd\\\r\n@Fix.bat \r\n" },
        { "backup", [] { return backupFiles("10.0.0.1:/db/shop.fdb", "/save/shop.gbk"); }, "Backup.bat",
            kStart + "@gbak -user SYSDBA -g -b -z -v 10.0.0.1:/db/shop.fdb /save/shop.gbk\r\n",
            "@c:\r\n@cd\\\r\n@Backup.bat\r\n" },
        { "backup of an empty path, with blanks in the target",
            [] { return backupFiles("10.0.0.1:", "/my save/\xA4\x41.gbk"); }, "Backup.bat",
            kStart + "@gbak -user SYSDBA -g -b -z -v 10.0.0.1: \"/my save/\xA4\x41.gbk\"\r\n",
            "@c:\r\n@cd\\\r\n@Backup.bat\r\n" },
        { "restore", [] { return restoreFiles("/save/shop.gbk", "10.0.0.1:/db/new.fdb"); }, "Restore.bat",
            kStart
                + "@gbak -user SYSDBA -c -v -z -r /save/shop.gbk 10.0.0.1:/db/new.fdb\r\n"
                  "@gfix -v -full 10.0.0.1:/db/new.fdb\r\n",
            "@c:\r\n@cd\\\r\n@Restore.bat\r\n" },
        { "restore to the local engine, empty names quoted", [] { return restoreFiles("", ""); },
            "Restore.bat", kStart + "@gbak -user SYSDBA -c -v -z -r \"\" \"\"\r\n@gfix -v -full \"\"\r\n",
            "@c:\r\n@cd\\\r\n@Restore.bat\r\n" },
    };
    // Only the script is unlinked after each case. go.bat stays and is written again by the next
    // case, whose launcher differs, so this also checks that the launcher is overwritten.
    for (const auto& c : cases) {
        writeMaintenanceFiles(drive, c.build());
        EXPECT_EQ(file(c.script), c.scriptBytes) << c.name;
        EXPECT_EQ(file("go.bat"), c.launcherBytes) << c.name;
        ::unlink((root + c.script).c_str());
    }
}

// Each case is refused for a double quote, a "%", a newline or a control byte. Checked after all
// five, no script and no launcher may exist.
TEST_F(MaintenanceFilesTest, ARefusedValueBuildsNothing)
{
    const std::function<MaintenanceFiles()> refused[] = {
        [] { return fixFiles("10.0.0.1:/db/\"x\".fdb"); },
        [] { return backupFiles("10.0.0.1:/db/a.fdb", "/save/50%.gbk"); },
        [] { return backupFiles("10.0.0.1:/db/a\n.fdb", "/save/a.gbk"); },
        [] { return restoreFiles("/save/a\x01.gbk", "10.0.0.1:/db/a.fdb"); },
        [] { return restoreFiles("/save/a.gbk", "10.0.0.1:/db/\"a.fdb"); },
    };
    for (const auto& build : refused)
        EXPECT_THROW(writeMaintenanceFiles(drive, build()), EScriptValueError);
    // An empty list means that not even go.bat was created by any of the refused calls.
    EXPECT_EQ(files(), std::vector<std::string> {});
}

// The old file is longer than the new bytes, so the exact match shows the file is truncated, not
// written over its start. No second, differently cased name appears beside it.
TEST_F(MaintenanceFilesTest, AnExistingNameKeepsItsCaseAndIsOverwritten)
{
    test::writeBytes(root + "BACKUP.BAT", "old and longer than the new one\r\n");
    writeMaintenanceFiles(drive, backupFiles("h:/a", "/b.gbk"));
    EXPECT_EQ(readBytes(root + "BACKUP.BAT"), kStart + "@gbak -user SYSDBA -g -b -z -v h:/a /b.gbk\r\n");
    EXPECT_FALSE(fileExists(root + "Backup.bat"));
}

// A folder standing at the script's name makes creation fail. The message names the path and what
// kind of thing is there.
TEST_F(MaintenanceFilesTest, AScriptThatCannotBeCreatedStopsBeforeTheLauncher)
{
    ::mkdir((root + "Fix.bat").c_str(), 0700);
    try {
        writeMaintenanceFiles(drive, fixFiles("h:/a"));
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
            "Cannot create file \"" + root + "Fix.bat\". It is a folder, not a regular file");
    }
    // The launcher is written only after the script, so a failed script leaves no go.bat calling
    // it.
    EXPECT_FALSE(fileExists(root + "go.bat"));
}

// A named pipe would hold the window in open() for ever; a link would lead
// the write to a file elsewhere.
TEST_F(MaintenanceFilesTest, APipeIsRefusedAndALinkReplaced)
{
    const test::ScratchFolder elsewhere;
    test::writeBytes(elsewhere / "precious", "keep me");
    ::symlink((elsewhere / "precious").c_str(), (root + "go.bat").c_str());
    // The pipe is made with an assert because, without it, the test would not reach the refusal it
    // checks.
    ASSERT_EQ(::mkfifo((root + "Fix.bat").c_str(), 0600), 0);
    try {
        writeMaintenanceFiles(drive, fixFiles("h:/a"));
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
            "Cannot create file \"" + root + "Fix.bat\". It is a named pipe, not a regular file");
    }
    // The second write has no pipe in its way. go.bat, still a link to "precious", must come out
    // as a regular launcher.
    writeMaintenanceFiles(drive, backupFiles("h:/a", "/b.gbk"));
    EXPECT_EQ(readBytes(root + "go.bat"), "@c:\r\n@cd\\\r\n@Backup.bat\r\n");
    // The link's target keeps its bytes, so the write replaced the link instead of following it.
    EXPECT_EQ(readBytes(elsewhere / "precious"), "keep me");
}

// The failure comes at the launcher, after the script is already complete, and the script is not
// removed.
TEST_F(MaintenanceFilesTest, ALauncherThatCannotBeCreatedLeavesTheScript)
{
    ::mkdir((root + "go.bat").c_str(), 0700);
    EXPECT_THROW(writeMaintenanceFiles(drive, restoreFiles("/b.gbk", "h:/a")), EFCreateError);
    EXPECT_TRUE(fileExists(root + "Restore.bat"));
}

} // namespace
} // namespace dravik
