/*
 * Starts the console batch runner program as a child process on scripts from the maintenance code.
 * It then checks the window text the runner recorded, its exit code and its command line. One Qt
 * core application is created for QProcess to run under. The fixture sets up a test database with
 * three rows, a private folder for drive C:, and a records folder where the runner, told through
 * DRAVIK_CONSOLE_RECORD, leaves console-<pid>.txt. The test passes the password only through
 * ISC_PASSWORD, and several tests check that it never shows in the command line, the recorded text
 * or any file left behind.
 */
#include "ScratchFolder.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "maintenance/MaintenanceScripts.h"
#include "maintenance/ToolsFolder.h"

#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace dravik {
namespace {

using test::TestDatabase;
using test::testServerHost;
using test::testServerPassword;

QCoreApplication& coreApp()
{
    // QCoreApplication requires argc and argv to stay valid while it exists, so they are static.
    // The heap-allocated application is never deleted, so it lasts for the whole test run.
    static int argc = 1;
    static char name[] = "console_tests";
    static char* argv[] = { name, nullptr };
    static auto* app = new QCoreApplication(argc, argv);
    return *app;
}

bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The batch runner as the main window starts it, on scripts of a private
// folder, recording its window's text at the end instead of staying open.
class ConsoleRunTest : public testing::Test {
protected:
    // Creates the application before any test starts a QProcess.
    static void SetUpTestSuite() { coreApp(); }

    struct Run {
        int exitCode = -1;
        std::string commandLine; // the runner's, from /proc while it ran
        std::string text; // the window's title and text
    };

    Run run(const MaintenanceFiles& files, const std::string& password = testServerPassword(),
        const QStringList& options = {})
    {
        writeMaintenanceFiles(drive, files);
        return runLauncher(password, options);
    }

    Run runLauncher(const std::string& password = testServerPassword(), const QStringList& options = {})
    {
        // The child inherits the test's environment plus the credentials and record path, and the
        // offscreen platform lets its window open without a display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        environment.insert(QStringLiteral("ISC_PASSWORD"), QString::fromStdString(password));
        environment.insert(QStringLiteral("DRAVIK_CONSOLE_RECORD"), QString::fromStdString(records.path()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess runner;
        runner.setProcessEnvironment(environment);
        // DRAVIK_CONSOLE_PROGRAM is a string literal macro. Options come before the script path,
        // e.g. --code-page BIG5 followed by c/go.bat.
        runner.start(QStringLiteral(DRAVIK_CONSOLE_PROGRAM),
            options + QStringList { QString::fromStdString(root + "go.bat") });
        Run result;
        EXPECT_TRUE(runner.waitForStarted());
        const std::string pid = std::to_string(runner.processId());
        // The command line is read right after start, while the runner is still running, and any
        // NUL separators are turned into blanks.
        result.commandLine = readTextUntilNul("/proc/" + pid + "/cmdline");
        for (char& c : result.commandLine)
            c = c == '\0' ? ' ' : c;
        // The limit of 120000 ms covers a whole run, including a backup or restore through the
        // server.
        EXPECT_TRUE(runner.waitForFinished(120000)) << result.commandLine;
        result.exitCode = runner.exitCode();
        // The record file is named after the pid, which is why the pid was taken before the child
        // exited.
        result.text = test::readBytes(records / ("console-" + pid + ".txt"));
        return result;
    }

    // No file the run left in the private folder or the records holds it.
    void expectNowhere(const std::string& secret)
    {
        // directory_iterator scans only the files directly in each folder, not those in
        // subfolders.
        for (const std::string& written : { root, records.path() })
            for (const auto& entry : std::filesystem::directory_iterator(written))
                EXPECT_FALSE(holds(test::readBytes(entry.path()), secret)) << entry.path();
    }

    // Builds the host:path form that names a database on the test server.
    std::string remote(const std::string& path) const { return testServerHost() + ":" + path; }

    const char* pathVariable = std::getenv("PATH");
    // Expected command lines begin with this folder, found from the test's own PATH.
    const std::string tools = findToolsFolder(pathVariable ? pathVariable : "");
    // Row 3's name holds high bytes, which the backup and restore test expects to come back
    // unchanged.
    TestDatabase database { { "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))",
        "INSERT INTO T VALUES (1, 'Ann')", "INSERT INTO T VALUES (2, 'Bob')",
        "INSERT INTO T VALUES (3, '\xA4\x41\xA4\x61')" } };
    // The restore's target: beside the database, where the server may write.
    const std::string folder = std::filesystem::path(database.path()).parent_path().string() + "/";
    test::ScratchFolder scratch;
    test::ScratchFolder records;
    std::string root = scratch / "c/";
    PrivateFolder drive { root, ::geteuid() };
};

// The rows of T, "id name" each.
std::vector<std::string> rowsOf(const std::string& remoteName)
{
    // Reads through the server and joins id and name, e.g. "1 Ann".
    return test::firstColumnOf(remoteName, "SELECT ID || ' ' || NAME FROM T ORDER BY ID");
}

TEST_F(ConsoleRunTest, AFixOfAHealthyDatabaseFinishes)
{
    const Run fix = run(fixFiles(database.remoteName()));
    // The record is the window title, then for each step a "> " command line and its exit status,
    // then "finished".
    EXPECT_EQ(fix.text,
        "C:\\go.bat - Dravik\n> " + tools + "gfix -user SYSDBA -validate -full " + database.remoteName()
            + "\nexit status 0\n> " + tools + "gfix -user SYSDBA -mend -full -ignore " + database.remoteName()
            + "\nexit status 0\nfinished\n");
    EXPECT_EQ(fix.exitCode, 0);
    EXPECT_FALSE(holds(fix.commandLine, testServerPassword())) << fix.commandLine;
    expectNowhere(testServerPassword());
}

TEST_F(ConsoleRunTest, ABackupRestoredToANewPathHasTheSameRows)
{
    const std::string target = backupTarget(scratch / "my backups/shop");
    std::filesystem::create_directory(scratch / "my backups");
    const Run backup = run(backupFiles(database.remoteName(), target));
    // The target is quoted in the command shown because it contains a blank, while the database
    // name is not quoted.
    EXPECT_TRUE(holds(backup.text,
        "> " + tools + "gbak -user SYSDBA -g -b -z -v " + database.remoteName() + " \"" + target + "\"\n"))
        << backup.text;
    EXPECT_TRUE(holds(backup.text, "gbak:closing file, committing, and finishing.")) << backup.text;
    EXPECT_TRUE(holds(backup.text, "\nexit status 0\nfinished\n")) << backup.text;
    // A non-empty backup file is needed before the restore below can mean anything.
    ASSERT_GT(std::filesystem::file_size(target), 0u);

    // The restore goes beside the database on the server, under a name with a blank.
    const std::string restored = remote(folder + "restored copy.fdb");
    const Run restore = run(restoreFiles(target, restored));
    EXPECT_TRUE(holds(restore.text, "gbak:finishing, closing, and going home\n")) << restore.text;
    EXPECT_TRUE(
        holds(restore.text, "> " + tools + "gfix -v -full \"" + restored + "\"\nexit status 0\nfinished\n"))
        << restore.text;
    EXPECT_EQ(rowsOf(restored), rowsOf(database.remoteName()));
    EXPECT_EQ(rowsOf(restored), (std::vector<std::string> { "1 Ann", "2 Bob", "3 \xA4\x41\xA4\x61" }));

    // gbak itself refuses to restore over a database; nothing asks it to replace.
    const Run again = run(restoreFiles(target, restored));
    EXPECT_TRUE(holds(again.text, "already exists.  To replace it, use the -REP switch")) << again.text;
    EXPECT_TRUE(holds(again.text, "\nfailed\n")) << again.text;
    // When a tool fails, the runner ends with exit code 1.
    EXPECT_EQ(again.exitCode, 1);
    for (const Run& each : { backup, restore, again })
        EXPECT_FALSE(holds(each.commandLine + each.text, testServerPassword())) << each.commandLine;
    expectNowhere(testServerPassword());
}

TEST_F(ConsoleRunTest, ToolFailuresShowTheToolsMessageAndFail)
{
    const struct {
        const char* name;
        MaintenanceFiles files;
        std::string password;
        std::string message;
    } cases[] = {
        { "wrong password", fixFiles(database.remoteName()), "not-the-password",
            "Your user name and password are not defined." },
        { "missing database", fixFiles(remote(folder + "missing.fdb")), testServerPassword(),
            "I/O error during \"open\" operation for file \"" + folder + "missing.fdb\"" },
        { "backup of a missing database", backupFiles(remote(folder + "missing.fdb"), scratch / "x.gbk"),
            testServerPassword(), "I/O error during \"open\" operation for file" },
    };
    // Each case checks the tool's own message, its status, the final failed line, and that the
    // password given, right or wrong, is not shown.
    for (const auto& c : cases) {
        const Run failed = run(c.files, c.password);
        EXPECT_TRUE(holds(failed.text, c.message)) << c.name << ": " << failed.text;
        EXPECT_TRUE(holds(failed.text, "\nexit status 1\n")) << c.name << ": " << failed.text;
        EXPECT_TRUE(failed.text.ends_with("\nfailed\n")) << c.name << ": " << failed.text;
        EXPECT_EQ(failed.exitCode, 1) << c.name;
        EXPECT_FALSE(holds(failed.commandLine + failed.text, c.password)) << c.name;
    }
    // The backup that failed left no file behind.
    EXPECT_FALSE(fileExists(scratch / "x.gbk"));
}

TEST_F(ConsoleRunTest, NamesReachTheToolByteForByte)
{
    // UTF-8 "備份 帳" with blanks: gbak writes the file under exactly these bytes.
    const std::string utf8 = scratch / "\xE5\x82\x99\xE4\xBB\xBD \xE5\xB8\xB3.gbk";
    const Run backup = run(backupFiles(database.remoteName(), utf8));
    EXPECT_TRUE(fileExists(utf8)) << backup.text;
    EXPECT_TRUE(backup.text.ends_with("\nfinished\n")) << backup.text;

    // Big5 "乙兀" is not UTF-8, which this gbak takes its names in: it must see
    // the bytes themselves and refuse them, not a re-encoded name it would
    // write a file under.
    const Run big5 = run(backupFiles(database.remoteName(), scratch / "\xA4\x41\xA4\x61.gbk"),
        testServerPassword(), { QStringLiteral("--code-page"), QStringLiteral("BIG5") });
    // The window shows the name converted with the BIG5 code page, while the tool received the raw
    // bytes.
    EXPECT_TRUE(holds(big5.text, " " + scratch.path() + "乙兀.gbk\n")) << big5.text;
    EXPECT_TRUE(holds(big5.text, "Cannot transliterate character between character sets")) << big5.text;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    // Only the private folder and the UTF-8 backup exist, so no file was written under the refused
    // name.
    EXPECT_EQ(files, (std::vector<std::string> { "c", "\xE5\x82\x99\xE4\xBB\xBD \xE5\xB8\xB3.gbk" }));
}

TEST_F(ConsoleRunTest, TheFirstStepThatFailsEndsTheRunAndIsNamed)
{
    // Fix.bat begins with a tool that does not exist in root, so the later folder line and gfix
    // are never reached.
    test::writeBytes(root + "go.bat", "@c:\r\n@cd\\\r\n@Fix.bat\r\n");
    test::writeBytes(root + "Fix.bat",
        "@nosuchtool -x\r\n@cd\\program Files\\Firebird\\FireBird_1_5\\bin\r\n@gfix -z\r\n");
    const Run broken = runLauncher();
    EXPECT_TRUE(holds(broken.text, "> " + root + "nosuchtool -x\ncould not start: ")) << broken.text;
    EXPECT_FALSE(holds(broken.text, "gfix")) << broken.text;
    // The count of 2 comes from Fix.bat's two tool lines. go.bat only picks the folder and calls,
    // so it adds no steps.
    EXPECT_TRUE(broken.text.ends_with(
        "\nStep 1 of 2 (nosuchtool) failed; the steps after it were not run.\nfailed\n"))
        << broken.text;
    EXPECT_EQ(broken.exitCode, 1);

    const Run wrongPassword = run(fixFiles(database.remoteName()), "not-the-password");
    // With a wrong password the first gfix fails, so the -mend step never runs.
    EXPECT_FALSE(holds(wrongPassword.text, "-mend")) << wrongPassword.text;
    EXPECT_TRUE(wrongPassword.text.ends_with(
        "\nexit status 1\nStep 1 of 2 (gfix) failed; the steps after it were not run.\nfailed\n"))
        << wrongPassword.text;
}

// A backup cut short makes gbak fail part way through the restore: gfix must
// not go on to check or mend what it left, and the user is told.
TEST_F(ConsoleRunTest, ARestoreThatFailsStopsThereAndSaysTheDatabaseMustNotBeUsed)
{
    const std::string backup = scratch / "cut.gbk";
    ASSERT_TRUE(run(backupFiles(database.remoteName(), backup)).text.ends_with("\nfinished\n"));
    // Cutting the file to two thirds of its size gives a backup that gbak starts to restore but
    // cannot finish.
    std::filesystem::resize_file(backup, std::filesystem::file_size(backup) * 2 / 3);

    const std::string restored = remote(folder + "cut restore.fdb");
    const Run restore = run(restoreFiles(backup, restored));
    EXPECT_TRUE(holds(restore.text, "> " + tools + "gbak -user SYSDBA -c -v -z -r ")) << restore.text;
    EXPECT_FALSE(holds(restore.text, "gfix")) << restore.text;
    // After a failed restore the runner adds a line naming the target database as incomplete, just
    // before "failed".
    EXPECT_TRUE(restore.text.ends_with("\nexit status 1\nStep 1 of 2 (gbak) failed; the steps after it were not run.\n"
                                       "The database \""
        + restored + "\" is incomplete and must not be used.\nfailed\n"))
        << restore.text;
    EXPECT_EQ(restore.exitCode, 1);
    std::error_code ignored;
    // The partial database is removed by path, and any error is ignored because it may not exist.
    std::filesystem::remove(folder + "cut restore.fdb", ignored);
}

TEST_F(ConsoleRunTest, AScriptTheRunnerCannotFollowRunsNothing)
{
    test::writeBytes(root + "go.bat", "@c:\r\n@cd\\\r\n@Fix.bat\r\n");
    test::writeBytes(root + "Fix.bat", "@gfix -z\r\n@cd\\Windows\r\n");
    EXPECT_EQ(runLauncher().text,
        "C:\\go.bat - Dravik\n\"c:\\Fix.bat\", line 2: the folder \"\\Windows\" is not known.\nfailed\n");
}

} // namespace
} // namespace dravik
