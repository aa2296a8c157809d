/*
 * Tests readBatchSteps, which reads a batch script from a private folder standing in for drive C:,
 * together with any scripts it calls, and turns it into steps of program, arguments and working
 * folder. The fixture writes scripts under the scratch folder c/ and reads every time from
 * c:\go.bat. kTools is passed as the folder that the scripts' tools-folder line maps to. Cases
 * cover the scripts the maintenance code writes, how lines are parsed, lines that stop the whole
 * read with a message, and scripts that cannot be opened.
 */
#include "maintenance/BatchSteps.h"
#include "ScratchFolder.h"
#include "maintenance/MaintenanceScripts.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {

// Lets googletest print a failing step. Each argument goes in angle brackets so that empty
// arguments and blanks stay visible.
void PrintTo(const BatchStep& step, std::ostream* out)
{
    *out << "{" << step.program << " |";
    for (const std::string& argument : step.arguments)
        *out << " <" << argument << ">";
    *out << " | in " << step.folder << "}";
}

// Compares field by field, so EXPECT_EQ can compare whole vectors of steps.
bool operator==(const BatchStep& a, const BatchStep& b)
{
    return a.program == b.program && a.arguments == b.arguments && a.folder == b.folder;
}

namespace {

// The path contains a blank, yet the expected steps still name each program as one string.
const std::string kTools = "/opt/fb tools/bin/";

class BatchStepsTest : public testing::Test {
protected:
    // Writes the scripts, file name to text, and reads the steps of "c:\go.bat".
    std::vector<BatchStep> stepsOf(
        const std::map<std::string, std::string>& scripts, const std::string& tools = kTools)
    {
        for (const auto& [name, text] : scripts)
            test::writeBytes(root + name, text);
        // The read always starts from c:\go.bat, which must be one of the scripts or already be on
        // disk.
        return readBatchSteps(drive, "c:\\go.bat", tools);
    }

    std::string errorOf(const std::map<std::string, std::string>& scripts, const std::string& tools = kTools)
    {
        try {
            stepsOf(scripts, tools);
        } catch (const EBatchScriptError& e) {
            // Returns the message of the script error; any other exception type passes through to
            // the test.
            return e.what();
        }
        return "no error";
    }

    test::ScratchFolder scratch;
    // root ends in a slash, so file names are appended directly, e.g. root + "go.bat".
    std::string root = scratch / "c/";
    PrivateFolder drive { root, ::geteuid() };
};

TEST_F(BatchStepsTest, TheCommandsWrittenRunTheirToolsFromTheToolsFolder)
{
    // Each case runs the scripts the maintenance code writes and expects every tool to run from
    // kTools as its working folder. In the restore case, an empty backup name stays as an empty
    // argument, and a name with high bytes passes through unchanged.
    const struct {
        const char* name;
        MaintenanceFiles files;
        std::vector<BatchStep> steps;
    } cases[] = {
        { "fix", fixFiles("10.0.0.1:/my db/a.fdb"),
            {
                { kTools + "gfix", { "-user", "SYSDBA", "-validate", "-full", "10.0.0.1:/my db/a.fdb" },
                    kTools },
                { kTools + "gfix",
                    { "-user", "SYSDBA", "-mend", "-full", "-ignore", "10.0.0.1:/my db/a.fdb" }, kTools },
            } },
        { "backup", backupFiles("/db/a.fdb", "/save/a b.gbk"),
            { { kTools + "gbak", { "-user", "SYSDBA", "-g", "-b", "-z", "-v", "/db/a.fdb", "/save/a b.gbk" },
                kTools } } },
        { "restore", restoreFiles("", "h:/db/\xA4\x41.fdb"),
            {
                { kTools + "gbak", { "-user", "SYSDBA", "-c", "-v", "-z", "-r", "", "h:/db/\xA4\x41.fdb" },
                    kTools },
                { kTools + "gfix", { "-v", "-full", "h:/db/\xA4\x41.fdb" }, kTools },
            } },
    };
    for (const auto& c : cases) {
        // All cases share one drive, so each write replaces go.bat before it is read.
        writeMaintenanceFiles(drive, c.files);
        EXPECT_EQ(readBatchSteps(drive, "c:\\go.bat", kTools), c.steps) << c.name;
    }
}

TEST_F(BatchStepsTest, LinesAreReadAsABatchFileReadsThem)
{
    // Example: go.bat calls "@FIX.BAT " with a trailing blank, and the file on disk is Fix.bat, so
    // called names are trimmed and matched without regard to case. Steps run only up to the call,
    // so "after" never becomes a step.
    const struct {
        const char* name;
        std::map<std::string, std::string> scripts;
        std::vector<BatchStep> steps;
    } cases[] = {
        { "remarks, empty lines and the echo mark",
            { { "go.bat", "rem x\r\n\r\n  @ REM\r\n@\r\nrem\tgfix\r\n" } }, {} },
        { "before any folder line, tools run from drive C:", { { "go.bat", "tool a\n" } },
            { { root + "tool", { "a" }, root } } },
        { "folder lines in any case, with or without a blank",
            { { "go.bat",
                "@C:\r\n@CD \\PROGRAM "
                "FILES\\FIREBIRD\\FIREBIRD_1_5\\BIN\r\nt1\r\n@cd\\\r\nt2\r\n@cd\r\nt3\r\n" } },
            { { kTools + "t1", {}, kTools }, { root + "t2", {}, root }, { root + "t3", {}, root } } },
        { "a remark word must stand alone", { { "go.bat", "remark x\n" } },
            { { root + "remark", { "x" }, root } } },
        { "the called script runs and the caller's rest does not",
            { { "go.bat", "@c:\r\n@cd\\\r\n@FIX.BAT \r\nafter\r\n" }, { "Fix.bat", "one\r\n@two.Bat x\r\n" },
                { "two.Bat", "two\r\n" } },
            { { root + "one", {}, root }, { root + "two", {}, root } } },
        { "the current folder carries over to the called script",
            { { "go.bat", "@cd\\program Files\\Firebird\\FireBird_1_5\\bin\r\n@s.bat\r\n" },
                { "s.bat", "t\r\n" } },
            { { kTools + "t", {}, kTools } } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stepsOf(c.scripts), c.steps) << c.name;
        // Scripts are removed after each case, so a later case cannot call a file left over from
        // an earlier one.
        for (const auto& [name, text] : c.scripts)
            ::unlink((root + name).c_str());
    }
}

TEST_F(BatchStepsTest, LinesTheRunnerCannotFollowStopEverything)
{
    const struct {
        std::map<std::string, std::string> scripts;
        std::string tools;
        std::string error;
    } cases[] = {
        { { { "go.bat", "t\r\n@d:\r\n" } }, kTools,
            "\"c:\\go.bat\", line 2: there is no drive d:; only C: stands for a folder." },
        { { { "go.bat", "@cd\\windows\r\n" } }, kTools,
            "\"c:\\go.bat\", line 1: the folder \"\\windows\" is not known." },
        { { { "go.bat", "@c:\r\n@x.bat\r\n" },
              { "x.bat", "@cd\\program Files\\Firebird\\FireBird_1_5\\bin\r\n" } },
            "",
            "\"c:\\x.bat\", line 1: gfix and gbak were found neither in a folder of PATH nor in /usr/bin or "
            "/opt/firebird/bin." },
        { { { "go.bat", "/bin/sh -c date\r\n" } }, kTools,
            "\"c:\\go.bat\", line 1: \"/bin/sh\" is not a tool named without a folder." },
        { { { "go.bat", "..\\x.bat\r\n" } }, kTools,
            "\"c:\\go.bat\", line 1: \"..\\x.bat\" is not a tool named without a folder." },
        { { { "go.bat", "\"\" a\r\n" } }, kTools,
            "\"c:\\go.bat\", line 1: \"\" is not a tool named without a folder." },
        { { { "go.bat", "@go.bat\r\n" } }, kTools,
            "\"c:\\go.bat\": the scripts hand over to each other without end." },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf(c.scripts, c.tools), c.error);
        for (const auto& [name, text] : c.scripts)
            ::unlink((root + name).c_str());
    }
}

TEST_F(BatchStepsTest, AMissingScriptCannotBeOpened)
{
    // Without go.bat on disk the first open fails, and a missing called script fails the same way.
    EXPECT_THROW(readBatchSteps(drive, "c:\\go.bat", kTools), EFOpenError);
    EXPECT_THROW(stepsOf({ { "go.bat", "@Fix.bat \r\n" } }), EFOpenError);
}

// A named pipe in place of a script would hold the runner in open() for ever.
TEST_F(BatchStepsTest, AScriptThatIsANamedPipeIsRefused)
{
    // Each pass puts the pipe in place of either the top script or the called one, so both opens
    // are checked.
    for (const char* pipe : { "go.bat", "Fix.bat" }) {
        test::writeBytes(root + "go.bat", "@Fix.bat \r\n");
        ::unlink((root + pipe).c_str());
        ASSERT_EQ(::mkfifo((root + pipe).c_str(), 0600), 0);
        try {
            readBatchSteps(drive, "c:\\go.bat", kTools);
            // Reaching this point means the read returned instead of refusing the pipe.
            ADD_FAILURE() << pipe << " was read";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(
                e.what(), "Cannot open file \"" + root + pipe + "\". It is a named pipe, not a regular file");
        }
        ::unlink((root + pipe).c_str());
    }
}

} // namespace
} // namespace dravik
