/*
 * Runs a copy of the program in a scratch folder, waits until it has blocked SIGTERM, SIGINT and
 * SIGHUP, then sends one of them with kill and checks that the program exits normally with code 0
 * and has written its settings files. Each test runs once for every entry in signalCases. start
 * must run before endWithTheSignal. The second test runs the signal probe program instead, which
 * connects at start, and uses an administrator connection to watch the program's session appear
 * and then go.
 */
#include "ScratchFolder.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "connection/SqlConnection.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using dravik::test::ScratchFolder;

// Made on first use and never deleted; argc and argv are static because the application keeps
// referring to them for as long as it lives.
QCoreApplication& coreApp()
{
    static int argc = 1;
    static char name[] = "program_signal_tests";
    static char* argv[] = { name, nullptr };
    static auto* app = new QCoreApplication(argc, argv);
    return *app;
}

// The signals a program may be sent, as /proc/PID/status shows its mask.
std::string blockedSignalsOf(qint64 pid)
{
    // If the file cannot be read, for example because the process has already ended, no line is
    // found and the result is empty.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigBlk:"))
            return line;
    return {};
}

bool blocksTerminationSignals(qint64 pid)
{
    const std::string line = blockedSignalsOf(pid);
    if (line.empty())
        return false;
    // Skips the 7 characters of "SigBlk:" and the blanks after them, then reads the mask as
    // hexadecimal; bit n-1 stands for signal n.
    const unsigned long long mask = std::stoull(line.substr(line.find_first_not_of(" \t", 7)), nullptr, 16);
    // With SIGHUP 1, SIGINT 2 and SIGTERM 15 this sets bits 0, 1 and 14, giving 0x4003; all three
    // must be blocked, and one alone is not enough.
    const unsigned long long wanted = (1ull << (SIGTERM - 1)) | (1ull << (SIGINT - 1)) | (1ull << (SIGHUP - 1));
    return (mask & wanted) == wanted;
}

struct SignalCase {
    int signal;
    const char* name;
};

const SignalCase signalCases[] = { { SIGTERM, "SIGTERM" }, { SIGINT, "SIGINT" }, { SIGHUP, "SIGHUP" } };

// Lets gtest print a case by its signal name.
void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

// A copy of a program in a folder of its own, where it writes its settings,
// run on the offscreen platform and ended by a signal from outside.
class ProgramSignal : public testing::TestWithParam<SignalCase> {
protected:
    static void SetUpTestSuite() { coreApp(); }

    void SetUp() override
    {
        std::filesystem::create_directory(scratch / "program");
        std::filesystem::create_directory(scratch / "run");
        // Limited to its owner, as a folder named by XDG_RUNTIME_DIR must be.
        std::filesystem::permissions(scratch / "run", std::filesystem::perms::owner_all);
    }

    void start(const char* built, const QProcessEnvironment& extra = {})
    {
        // The copy sits in the scratch folder, so the settings files it writes beside itself land
        // there; copy_file fails if the copy already exists, so start runs once per test.
        const std::string program = scratch / "program/dravik";
        std::filesystem::copy_file(built, program);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(scratch / "run"));
        // Inserted last, so these values replace the defaults set above.
        for (const QString& key : extra.keys())
            environment.insert(key, extra.value(key));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QString::fromStdString(program), {});
        ASSERT_TRUE(process.waitForStarted());
        // Until then the signal would end it as the system does.
        for (int i = 0; i < 1000 && !blocksTerminationSignals(process.processId()); ++i)
            QThread::msleep(10);
        // The loop above polls for about ten seconds at most; on failure, the message shows the
        // SigBlk line that was read.
        ASSERT_TRUE(blocksTerminationSignals(process.processId())) << blockedSignalsOf(process.processId());
    }

    void endWithTheSignal()
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), GetParam().signal), 0);
        ASSERT_TRUE(process.waitForFinished(60000)) << "still running";
        // A program killed by the signal would finish as a crash; a normal exit with code 0 means
        // it caught the signal and ended itself.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    std::string written(const char* name) const
    {
        const std::string path = scratch / ("program/" + std::string(name));
        // "(none)" marks a missing file, so an empty file still counts as written.
        return std::filesystem::exists(path) ? dravik::test::readBytes(path) : std::string("(none)");
    }

    ScratchFolder scratch;
    QProcess process;
};

TEST_P(ProgramSignal, EndsTheProgramAsExitDoesWithTheSettingsWritten)
{
    start(DRAVIK_PROGRAM);
    endWithTheSignal();
    EXPECT_NE(written("dravik.ini"), "(none)");
    EXPECT_NE(written("DBLIST"), "(none)");
    EXPECT_NE(written("DBIPLIST"), "(none)");
}

// Connected, the database client's library is loaded and has threads of its
// own; the program still ends as Exit does and its session goes.
TEST_P(ProgramSignal, EndsAConnectedProgramAsExitDoesAndItsSessionGoes)
{
    dravik::test::TestDatabase database { { "CREATE TABLE T (ID INTEGER)" } };
    dravik::SqlConnection admin;
    dravik::test::connectTo(admin, database);
    QProcessEnvironment probe;
    probe.insert(QStringLiteral("DRAVIK_PROBE_HOST"), QString::fromStdString(dravik::test::testServerHost()));
    probe.insert(QStringLiteral("DRAVIK_PROBE_PATH"), QString::fromStdString(database.path()));
    start(SIGNAL_PROBE_PROGRAM, probe);
    const std::string sessions = "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = "
        + std::to_string(process.processId());
    // Waits up to about ten seconds until exactly one session belongs to the probe program's
    // process id.
    for (int i = 0; i < 1000 && dravik::test::rowsOf(admin, sessions) != std::vector<std::string> { "1" }; ++i)
        QThread::msleep(10);
    ASSERT_EQ(dravik::test::rowsOf(admin, sessions), std::vector<std::string> { "1" }) << "never connected";

    endWithTheSignal();
    EXPECT_NE(written("dravik.ini").find(database.path()), std::string::npos) << written("dravik.ini");
    EXPECT_NE(written("DBLIST"), "(none)");
    // No sessions after the exit means the program detached from the server before it ended.
    EXPECT_EQ(dravik::test::rowsOf(admin, sessions), std::vector<std::string> { "0" });
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramSignal, testing::ValuesIn(signalCases));

} // namespace
