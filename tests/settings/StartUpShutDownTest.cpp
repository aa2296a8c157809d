/*
 * Tests the program's start-up and shut-down against a scratch settings folder holding an INI file
 * and two history lists. runStartUp fills the connection bar through four setters, lists before
 * texts, and records in HistoryAtStart which lists it could not read. runShutDown writes the INI
 * texts first and then removes leftover scripts from a private folder. It then writes the database
 * list and finally the host list, merging each list with what other windows saved since they
 * started. A failure stops every later step, and a list that start-up could not read is left
 * untouched at close. Further cases cover option defaults, named pipes, symbolic links and many
 * processes closing at once.
 */
#include "AsUnprivilegedUser.h"
#include "ScratchFolder.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "settings/HistoryFile.h"
#include "settings/Options.h"
#include "settings/ShutDown.h"
#include "settings/StartUp.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dravik {
namespace {

using test::readBytes;
using test::writeBytes;

// Wraps each item in angle brackets so empty items and boundaries stay visible: {"a", ""} gives
// "<a><>".
std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += "<" + item + ">";
    return text;
}

// Records what start-up does to the connection bar, step by step.
struct BarRecorder {
    std::vector<std::string> steps;

    // The four callbacks, set in order for database items, host items, database text and host
    // text, each append one line to `steps`, so the order of calls can be compared.
    ConnectionBarSetters setters()
    {
        return {
            [this](std::vector<std::string> items) { steps.push_back("databaseItems " + joined(items)); },
            [this](std::vector<std::string> items) { steps.push_back("hostItems " + joined(items)); },
            [this](std::string text) { steps.push_back("databaseText <" + text + ">"); },
            [this](std::string text) { steps.push_back("hostText <" + text + ">"); },
        };
    }
};

using Steps = std::vector<std::string>;

// Shadows dravik::runStartUp for the cases where every list is readable and checks that neither
// list was marked unread; the qualified name reaches the real one.
void runStartUp(const SettingsFiles& files, const ConnectionBarSetters& bar)
{
    HistoryAtStart unread;
    dravik::runStartUp(files, bar, unread);
    EXPECT_FALSE(unread.databaseListUnread || unread.hostListUnread);
}

TEST(StartUp, FirstStartKeepsThePresetListsAndEmptiesTheTexts)
{
    const test::ScratchFolder folder;
    BarRecorder bar;
    runStartUp(SettingsFiles(folder.path()), bar.setters());
    // With no files, no list setter runs, so the preset lists stay, while both texts are set
    // empty.
    EXPECT_EQ(bar.steps, (Steps { "databaseText <>", "hostText <>" }));
}

TEST(StartUp, LoadsListsThenTexts)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "DBLIST", "/db/a.gdb\r\n\r\n/db/b.gdb");
    writeBytes(folder / "DBIPLIST", "10.0.0.1\n");
    // The section and key names differ in case from those shut-down writes, yet they are found, so
    // the INI lookup ignores case.
    writeBytes(folder / "dravik.ini", "[form]\r\ndatabasename=/db/b.gdb\r\nHOST=10.0.0.2\r\n");
    BarRecorder bar;
    runStartUp(SettingsFiles(folder.path()), bar.setters());
    // The blank line in DBLIST becomes an empty item, and the last line needs no break.
    EXPECT_EQ(bar.steps,
        (Steps { "databaseItems </db/a.gdb><></db/b.gdb>", "hostItems <10.0.0.1>", "databaseText </db/b.gdb>",
            "hostText <10.0.0.2>" }));
}

TEST(StartUp, EmptyListFileEmptiesTheList)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "DBLIST", "");
    ::mkdir((folder / "DBIPLIST").c_str(), 0755); // a folder is no history file
    BarRecorder bar;
    runStartUp(SettingsFiles(folder.path()), bar.setters());
    // The empty file sets an empty database list, while the folder at DBIPLIST's name leaves the
    // host list untouched and raises nothing.
    EXPECT_EQ(bar.steps, (Steps { "databaseItems ", "databaseText <>", "hostText <>" }));
}

// A moment without read permission: the list keeps its presets, the remembered
// texts still show, and the file is marked so that the close leaves it alone.
TEST(StartUp, UnreadableHistoryFileIsMarkedAndTheRestStillRuns)
{
    const struct {
        const char* unreadable;
        Steps done;
        HistoryAtStart marked;
    } cases[] = {
        { "DBLIST", { "hostItems <b>", "databaseText </db/x.fdb>", "hostText <h>" }, { true, false } },
        { "DBIPLIST", { "databaseItems <a>", "databaseText </db/x.fdb>", "hostText <h>" }, { false, true } },
    };
    for (const auto& c : cases) {
        const test::ScratchFolder folder;
        writeBytes(folder / "DBLIST", "a\r\n");
        writeBytes(folder / "DBIPLIST", "b\r\n");
        writeBytes(folder / "dravik.ini", "[Form]\r\nDatabasename=/db/x.fdb\r\nhost=h\r\n");
        ::chmod((folder / c.unreadable).c_str(), 0);

        // Runs without privileges so that mode 0 really blocks reading. The steps, any caught
        // message and both flags are joined into one string so that a single comparison checks
        // them all.
        const std::string outcome = test::asUnprivilegedUser([&] {
            BarRecorder bar;
            HistoryAtStart unread;
            std::string error;
            try {
                dravik::runStartUp(SettingsFiles(folder.path()), bar.setters(), unread);
            } catch (const EFOpenError& e) {
                error = e.what();
            }
            return joined(bar.steps) + error + " unread " + std::to_string(unread.databaseListUnread)
                + std::to_string(unread.hostListUnread);
        });
        // Both texts appear before the message, so the error is raised only after every remaining
        // step has run.
        EXPECT_EQ(outcome,
            joined(c.done) + "Cannot open file \"" + folder / c.unreadable + "\". Permission denied unread "
                + std::to_string(c.marked.databaseListUnread) + std::to_string(c.marked.hostListUnread));
    }
}

TEST(StartUp, WhenBothListsAreUnreadableTheFirstErrorIsRaised)
{
    const test::ScratchFolder folder;
    writeBytes(folder / "DBLIST", "a\r\n");
    writeBytes(folder / "DBIPLIST", "b\r\n");
    ::chmod((folder / "DBLIST").c_str(), 0);
    ::chmod((folder / "DBIPLIST").c_str(), 0);
    const std::string outcome = test::asUnprivilegedUser([&] {
        BarRecorder bar;
        HistoryAtStart unread;
        try {
            dravik::runStartUp(SettingsFiles(folder.path()), bar.setters(), unread);
        } catch (const EFOpenError& e) {
            return joined(bar.steps) + e.what() + " "
                + std::to_string(unread.databaseListUnread && unread.hostListUnread);
        }
        return std::string("no error");
    });
    // Neither list setter ran, both texts were still set, and the error for DBLIST, the first list
    // met, is the one raised, with both flags set.
    EXPECT_EQ(outcome,
        "<databaseText <>><hostText <>>Cannot open file \"" + folder / "DBLIST" + "\". Permission denied 1");
}

TEST(Options, DefaultsAndConfiguredValues)
{
    const test::ScratchFolder folder;
    // Without an INI file, every option takes its default, and 0 means no load memory limit.
    const Options defaults = readOptions(SettingsFiles(folder.path()));
    EXPECT_EQ(defaults.codePage, "");
    EXPECT_EQ(defaults.adminPassword(0), "quillfern");
    EXPECT_EQ(defaults.adminPassword(1), "tidewalk");
    EXPECT_EQ(defaults.loadMemoryLimitMB, 0u);

    // The LinuxPassword key changes adminPassword(1) only; adminPassword(0) keeps its default.
    writeBytes(folder / "dravik.ini", "[Options]\r\ncodepage=BIG5\r\nLinuxPassword=other\r\nLoadMemoryLimit=64\r\n");
    const Options configured = readOptions(SettingsFiles(folder.path()));
    EXPECT_EQ(configured.codePage, "BIG5");
    EXPECT_EQ(configured.adminPassword(0), "quillfern");
    EXPECT_EQ(configured.adminPassword(1), "other");
    EXPECT_EQ(configured.loadMemoryLimitMB, 64u);

    // Any value that is not a plain non-negative number, including an empty one, falls back to 0.
    for (const char* unusable : { "-5", "lots", "12MB", "" }) {
        writeBytes(folder / "dravik.ini", std::string("[Options]\r\nLoadMemoryLimit=") + unusable + "\r\n");
        EXPECT_EQ(readOptions(SettingsFiles(folder.path())).loadMemoryLimitMB, 0u) << unusable;
    }
}

class ShutDown : public testing::Test {
protected:
    ShutDown()
    {
        // The names on disk differ in case from the "c:\\" names that scriptsLeft and
        // leftoverNames use.
        for (const char* script : { "FIX.BAT", "go.bat", "Backup.bat", "restore.BAT", "keep.bat" })
            writeBytes(scripts.path() + script, "@rem\r\n");
    }

    // Lists the scripts still present in a fixed order, so results can be compared as vectors.
    std::vector<std::string> scriptsLeft() const
    {
        std::vector<std::string> left;
        for (const char* script :
            { "c:\\Fix.bat", "c:\\go.bat", "c:\\backup.bat", "c:\\Restore.bat", "c:\\keep.bat" })
            if (scripts.exists(script))
                left.push_back(script);
        return left;
    }

    // The default `unread` marks both lists as read, so both are merged and written.
    void run(HistoryAtStart unread = {})
    {
        runShutDown(SettingsFiles(folder.path()), bar, { &scripts, leftoverNames }, unread);
    }

    test::ScratchFolder folder;
    test::ScratchFolder scriptRoot;
    PrivateFolder scripts { scriptRoot / "c", ::geteuid() };
    // The texts carry blanks, a tab, a control character and CR LF, which shut-down trims away;
    // the database list holds an empty item.
    ConnectionBarContents bar { " \t/db/a.gdb  ", "\x01 10.0.0.1\r\n", { "/db/a.gdb", "" }, { "10.0.0.1" } };
    // Matched without regard to case: "c:\backup.bat" names "Backup.bat".
    const std::string_view leftoverNames[4] { "c:\\Fix.bat", "c:\\go.bat", "c:\\backup.bat",
        "c:\\Restore.bat" };
    // All five scripts, for the cases where none may be removed.
    const std::vector<std::string> allScripts { "c:\\Fix.bat", "c:\\go.bat", "c:\\backup.bat",
        "c:\\Restore.bat", "c:\\keep.bat" };
};

TEST_F(ShutDown, WritesEverythingAndRemovesTheScripts)
{
    run();
    EXPECT_EQ(readBytes(folder / "dravik.ini"), "[Form]\r\nDatabasename=/db/a.gdb\r\nhost=10.0.0.1\r\n");
    // The empty item is written as a bare CR LF.
    EXPECT_EQ(readBytes(folder / "DBLIST"), "/db/a.gdb\r\n\r\n");
    EXPECT_EQ(readBytes(folder / "DBIPLIST"), "10.0.0.1\r\n");
    // keep.bat is not among the leftover names, so it alone remains.
    EXPECT_EQ(scriptsLeft(), std::vector<std::string> { "c:\\keep.bat" });
}

TEST_F(ShutDown, TrimmedTextsSurviveARestart)
{
    run();
    BarRecorder restarted;
    // Goes through the local wrapper, so it also checks that nothing is marked unread.
    runStartUp(SettingsFiles(folder.path()), restarted.setters());
    EXPECT_EQ(restarted.steps,
        (Steps { "databaseItems </db/a.gdb><>", "hostItems <10.0.0.1>", "databaseText </db/a.gdb>",
            "hostText <10.0.0.1>" }));
}

TEST_F(ShutDown, SettingsFileFailureStopsEverything)
{
    ::mkdir((folder / "dravik.ini").c_str(), 0755);
    // A folder at the INI file's name fails the first step: no script is removed and neither list
    // is created.
    EXPECT_THROW(run(), EIniFileException);
    EXPECT_EQ(scriptsLeft(), allScripts);
    EXPECT_FALSE(fileExists(folder / "DBLIST"));
    EXPECT_FALSE(fileExists(folder / "DBIPLIST"));
}

TEST_F(ShutDown, DatabaseListFailureStopsAtThatStep)
{
    ::mkdir((folder / "DBLIST").c_str(), 0755);
    try {
        run();
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
            "Cannot create file \"" + folder / "DBLIST" + "\". It is a folder, not a regular file");
    }
    // The INI texts were written and the scripts removed before the database list failed; the host
    // list, which comes later, was never written.
    EXPECT_EQ(readBytes(folder / "dravik.ini"), "[Form]\r\nDatabasename=/db/a.gdb\r\nhost=10.0.0.1\r\n");
    EXPECT_EQ(scriptsLeft(), std::vector<std::string> { "c:\\keep.bat" });
    EXPECT_FALSE(fileExists(folder / "DBIPLIST"));
}

TEST_F(ShutDown, HostListFailureComesLast)
{
    ::mkdir((folder / "DBIPLIST").c_str(), 0755);
    EXPECT_THROW(run(), EFCreateError);
    // The database list is already written when the host list fails.
    EXPECT_EQ(readBytes(folder / "DBLIST"), "/db/a.gdb\r\n\r\n");
}

TEST_F(ShutDown, AHistoryFileStartUpCouldNotReadIsLeftAsItIs)
{
    const struct {
        HistoryAtStart unread;
        const char* databaseList;
        const char* hostList;
    } cases[] = {
        // The file that was read held "old" at the start: the window's list replaces it.
        { { true, false, {}, { "old" } }, "old\r\n", "10.0.0.1\r\n" },
        { { false, true, { "old" }, {} }, "/db/a.gdb\r\n\r\n", "old\r\n" },
        { { true, true }, "old\r\n", "old\r\n" },
    };
    for (const auto& c : cases) {
        writeBytes(folder / "DBLIST", "old\r\n");
        writeBytes(folder / "DBIPLIST", "old\r\n");
        run(c.unread);
        EXPECT_EQ(readBytes(folder / "DBLIST"), c.databaseList);
        EXPECT_EQ(readBytes(folder / "DBIPLIST"), c.hostList);
        // The INI texts are written whatever the flags say.
        EXPECT_EQ(readBytes(folder / "dravik.ini"), "[Form]\r\nDatabasename=/db/a.gdb\r\nhost=10.0.0.1\r\n");
    }
}

TEST_F(ShutDown, WithoutPrivateFolderTheFilesAreStillWritten)
{
    // A null private folder skips script removal, but every settings file is still written.
    runShutDown(SettingsFiles(folder.path()), bar, { nullptr, leftoverNames }, {});
    EXPECT_EQ(readBytes(folder / "DBIPLIST"), "10.0.0.1\r\n");
    EXPECT_EQ(scriptsLeft(), allScripts);
}

// A named pipe at a name the close writes would hold the window in open()
// for ever: each is refused at once, naming what it is.
TEST_F(ShutDown, NamedPipesAreRefusedAtOnce)
{
    const struct {
        const char* name;
        std::string error;
    } cases[] = {
        { "dravik.ini",
            "Unable to write to " + folder / "dravik.ini" + ". It is a named pipe, not a regular file" },
        { "DBLIST",
            "Cannot open file \"" + folder / "DBLIST" + "\". It is a named pipe, not a regular file" },
        { "DBIPLIST",
            "Cannot open file \"" + folder / "DBIPLIST" + "\". It is a named pipe, not a regular file" },
    };
    for (const auto& c : cases) {
        // Each pipe is removed after its own case, so the next case meets only its own pipe.
        ASSERT_EQ(::mkfifo((folder / c.name).c_str(), 0600), 0);
        try {
            run();
            ADD_FAILURE() << c.name << " was written";
        } catch (const Error& e) {
            // The INI failure uses a different message form from the list files, and each names
            // the path and what it found there.
            EXPECT_EQ(e.what(), c.error);
        }
        ::unlink((folder / c.name).c_str());
    }
}

// A link at a settings file's name is replaced by the file; what it led to
// stays as it was.
TEST_F(ShutDown, LinksAreReplacedAndWhereTheyLedIsLeftAlone)
{
    const test::ScratchFolder elsewhere;
    for (const char* name : { "dravik.ini", "DBLIST", "DBIPLIST" }) {
        writeBytes(elsewhere / name, "precious\r\n");
        ASSERT_EQ(::symlink((elsewhere / name).c_str(), (folder / name).c_str()), 0);
    }
    // The INI file, the database list and the host list each start as a link here.
    run();
    for (const char* name : { "dravik.ini", "DBLIST", "DBIPLIST" }) {
        EXPECT_EQ(readBytes(elsewhere / name), "precious\r\n") << name;
        struct stat st { };
        ASSERT_EQ(::lstat((folder / name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
        // Each replacement is a regular file that only its owner can read and write.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    // The old INI content, read through the link, is kept ahead of the new section, while the file
    // the link led to is unchanged.
    EXPECT_EQ(readBytes(folder / "dravik.ini"),
        "precious\r\n[Form]\r\nDatabasename=/db/a.gdb\r\nhost=10.0.0.1\r\n");
}

// Two windows on one folder, each started before the other closed: the
// second to close keeps what the first saved, and its own texts win both.
TEST_F(ShutDown, TheLastToCloseKeepsTheOtherWindowsEntries)
{
    writeBytes(folder / "DBLIST", "/db/a.gdb\r\n");
    writeBytes(folder / "DBIPLIST", "10.0.0.1\r\n");
    const ConnectionBarContents first { "/db/first.gdb", "10.0.0.7", { "/db/a.gdb", "/db/first.gdb" },
        { "10.0.0.1", "10.0.0.7" } };
    const ConnectionBarContents second { "/db/second.gdb", "10.0.0.8", { "/db/a.gdb", "/db/second.gdb" },
        { "10.0.0.1", "10.0.0.8" } };
    HistoryAtStart atStart;
    atStart.databaseItems = { "/db/a.gdb" };
    atStart.hostItems = { "10.0.0.1" };
    // Both windows started from the same file contents, so they share one `atStart`.
    runShutDown(SettingsFiles(folder.path()), first, {}, atStart);
    runShutDown(SettingsFiles(folder.path()), second, {}, atStart);
    // The second window's own items come first; first.gdb, saved by the first window after both
    // started, is appended by the merge, and the later close's texts win.
    EXPECT_EQ(readBytes(folder / "DBLIST"), "/db/a.gdb\r\n/db/second.gdb\r\n/db/first.gdb\r\n");
    EXPECT_EQ(readBytes(folder / "DBIPLIST"), "10.0.0.1\r\n10.0.0.8\r\n10.0.0.7\r\n");
    EXPECT_EQ(readBytes(folder / "dravik.ini"), "[Form]\r\nDatabasename=/db/second.gdb\r\nhost=10.0.0.8\r\n");
}

// Windows closing at the same moment, each in a process of its own: they
// take turns, so every window's entries are kept and the two texts in the
// settings file come from one window.
TEST_F(ShutDown, WindowsClosingAtOnceTakeTurns)
{
    constexpr int kWindows = 8;
    int start[2];
    // The pipe is the starting gate: no child writes to it, and each one blocks in read until
    // every write end is closed.
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < kWindows; ++w) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char go;
            // read returns 0 only after the parent has closed its write end, which it does once
            // all children are forked; any other result exits with 3.
            const bool released = ::read(start[0], &go, 1) == 0; // all start when the pipe closes
            const std::string n = std::to_string(w);
            const ConnectionBarContents bar { "/db/" + n, "host" + n, { "/db/" + n }, { "host" + n } };
            try {
                // Any exception in a child exits with 2, so the parent sees the failure in its
                // status.
                runShutDown(SettingsFiles(folder.path()), bar, {}, {});
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(released ? 0 : 3);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Every child must exit normally with 0, meaning that it was released and its close
        // succeeded.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    std::vector<std::string> databases = readHistoryFile(folder / "DBLIST");
    std::vector<std::string> hosts = readHistoryFile(folder / "DBIPLIST");
    // Sorted, because the order of entries depends on which window closed first.
    std::sort(databases.begin(), databases.end());
    std::sort(hosts.begin(), hosts.end());
    std::vector<std::string> allDatabases, allHosts;
    for (int w = 0; w < kWindows; ++w) {
        allDatabases.push_back("/db/" + std::to_string(w));
        allHosts.push_back("host" + std::to_string(w));
    }
    EXPECT_EQ(databases, allDatabases);
    EXPECT_EQ(hosts, allHosts);
    const IniFile ini(folder / "dravik.ini");
    const std::string database = ini.readString("Form", "Databasename", "");
    ASSERT_TRUE(database.starts_with("/db/")) << database;
    // Both texts come from one window: a database "/db/5" must pair with "host5", and substr(4)
    // strips "/db/".
    EXPECT_EQ(ini.readString("Form", "host", ""), "host" + database.substr(4));
}

} // namespace
} // namespace dravik
