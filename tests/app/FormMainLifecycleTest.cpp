#include "FormMainFixture.h"
#include "MessageBoxAnswer.h"
#include "PermissionChecks.h"
#include "app/DropDownItems.h"
#include "app/ImageButton.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using FormMainLifecycle = FormMainFixture;

const QStringList hostPresets { "127.0.0.1", "192.168.1.1", "192.168.1.10", "192.168.0.100", "10.0.0.2" };

QByteArray linesOf(const QStringList& items)
{
    QByteArray bytes;
    for (const QString& item : items)
        bytes += item.toUtf8() + "\r\n";
    return bytes;
}

// Runs the event loop, as the entry does, until it ends or the time is up;
// returns the loop's exit code, timeoutCode when it did not end.
int runEventLoop(const std::function<void()>& action, int milliseconds = 5000, int timeoutCode = -1)
{
    QTimer::singleShot(0, action);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [timeoutCode] { QCoreApplication::exit(timeoutCode); });
    watchdog.start(milliseconds);
    return QApplication::exec();
}

// Runs `action` in the event loop, as the entry does, and then ends the loop
// with `stillRunning` once what the action posted has run: a close that ends
// the program has ended the loop by then, with its own code.
int runEventLoopPast(const std::function<void()>& action, int stillRunning)
{
    QTimer::singleShot(0, [&action, stillRunning] {
        action();
        QMetaObject::invokeMethod(
            qApp, [stillRunning] { QCoreApplication::exit(stillRunning); }, Qt::QueuedConnection);
    });
    return QApplication::exec();
}

void chooseFileExit(TFormMain& form)
{
    QTest::mouseClick(form.MainMenu1, Qt::LeftButton, {},
        form.MainMenu1->actionGeometry(form.File1->menuAction()).center());
    ASSERT_TRUE(form.File1->isVisible());
    QTest::mouseClick(form.File1, Qt::LeftButton, {}, form.File1->actionGeometry(form.Exit1).center());
}

void retype(QComboBox* dropDown, const QString& text)
{
    dropDown->lineEdit()->selectAll();
    // As the keyboard or an input method delivers them, letters beyond ASCII too.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, dropDown->lineEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

TEST_F(FormMainLifecycle, EveryWayOfClosingSavesTheSettingsRemovesTheScriptsAndEndsTheProgram)
{
    const struct {
        const char* way;
        std::function<void(TFormMain&)> close;
    } ways[] = {
        { "title bar", [](TFormMain& f) { f.windowHandle()->close(); } },
        { "Exit button", [](TFormMain& f) { QTest::mouseClick(f.SpeedButton6, Qt::LeftButton); } },
        { "File > Exit", chooseFileExit },
    };
    for (const auto& w : ways) {
        QTemporaryDir executableFolder;
        for (const char* script : { "Fix.bat", "GO.BAT", "Backup.bat", "Restore.bat", "other.bat" })
            writeBytes(drive.filePath(QLatin1String(script)), "@rem\r\n");
        create(executableFolder.path());
        retype(form->connectionBar->ComboBox2, QStringLiteral(" 10.0.0.9 "));

        EXPECT_EQ(runEventLoop([&] { w.close(*form); }), 0) << w.way;
        EXPECT_FALSE(form->isVisible()) << w.way;
        EXPECT_TRUE(errors.isEmpty()) << w.way;
        EXPECT_EQ(readBytes(executableFolder.filePath("dravik.ini")),
            QByteArray("[Form]\r\nDatabasename=\r\nhost=10.0.0.9\r\n"))
            << w.way;
        EXPECT_EQ(readBytes(executableFolder.filePath("DBIPLIST")), linesOf(hostPresets)) << w.way;
        EXPECT_EQ(
            readBytes(executableFolder.filePath("DBLIST")), linesOf(itemsOf(form->connectionBar->ComboBox1)))
            << w.way;
        EXPECT_EQ(QDir(drive.path()).entryList(QDir::Files), QStringList { "other.bat" }) << w.way;
        form.reset();
    }
}

TEST_F(FormMainLifecycle, ANewStartShowsWhatTheLastCloseSaved)
{
    create();
    EXPECT_EQ(form->connectionBar->ComboBox1->currentText(), QString());
    EXPECT_EQ(form->connectionBar->ComboBox2->currentText(), QString());
    const QStringList databasePresets = itemsOf(form->connectionBar->ComboBox1);
    EXPECT_EQ(databasePresets.size(), 5);
    EXPECT_EQ(itemsOf(form->connectionBar->ComboBox2), hostPresets);
    retype(form->connectionBar->ComboBox1, QStringLiteral("  /data/NEW.GDB  "));
    retype(form->connectionBar->ComboBox2, QStringLiteral("192.168.1.10"));
    ASSERT_TRUE(form->close());

    create();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(form->connectionBar->ComboBox1->currentText(), QStringLiteral("/data/NEW.GDB"));
    EXPECT_EQ(form->connectionBar->ComboBox2->currentText(), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(itemsOf(form->connectionBar->ComboBox1), databasePresets);
    EXPECT_EQ(itemsOf(form->connectionBar->ComboBox2), hostPresets);
}

// "中文" in Big5 is A4 A4 A4 E5.
// Paths are file names: UTF-8 under any code page. A list and a path an earlier
// version wrote in Big5 still read back whole, and are written back in UTF-8.
TEST_F(FormMainLifecycle, PathsStayUtf8UnderABig5CodePageAndEarlierBig5OnesReadBack)
{
    const QByteArray ini(
        "[Form]\r\nDatabasename=/d/\xA4\xA4\xA4\xE5.GDB\r\nhost=h\r\n[Options]\r\nCodePage=BIG5\r\n");
    writeBytes(inFolder("dravik.ini"), ini);
    writeBytes(inFolder("DBLIST"), "/d/\xA4\xA4\xA4\xE5.GDB\n\n/e.GDB");
    writeBytes(inFolder("DBIPLIST"), "");
    create();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(form->connectionBar->ComboBox1->currentText(), QStringLiteral("/d/中文.GDB"));
    EXPECT_EQ(itemsOf(form->connectionBar->ComboBox1), QStringList({ "/d/中文.GDB", "", "/e.GDB" }));
    EXPECT_EQ(form->connectionBar->ComboBox2->count(), 0);
    EXPECT_EQ(form->connectionBar->ComboBox2->currentText(), QStringLiteral("h"));

    QComboBox* paths = form->connectionBar->ComboBox1;
    for (const QString& typed :
        { QStringLiteral("/data/db/café/données.fdb"), QStringLiteral("/data/db/資料庫/測試.fdb") }) {
        retype(paths, typed);
        QTest::keyClick(paths->lineEdit(), Qt::Key_Return);
    }
    ASSERT_TRUE(form->close());
    EXPECT_EQ(readBytes(inFolder("dravik.ini")),
        "[Form]\r\nDatabasename=/data/db/資料庫/測試.fdb\r\nhost=h\r\n[Options]\r\nCodePage=BIG5\r\n");
    EXPECT_EQ(readBytes(inFolder("DBLIST")),
        QByteArray("/d/中文.GDB\r\n\r\n/e.GDB\r\n/data/db/café/données.fdb\r\n/data/db/資料庫/測試.fdb\r\n"));
    EXPECT_EQ(readBytes(inFolder("DBIPLIST")), QByteArray());
}

// Big5 lists opened under a UTF-8 code page: the bytes that are no UTF-8 must
// still be what the next close writes.
TEST_F(FormMainLifecycle, BytesInvalidInTheCodePageComeBackWhole)
{
    const QByteArray ini(
        "[Form]\r\nDatabasename=/d/\xA4\xA4.GDB\r\nhost=h\xFF\r\n[Options]\r\nCodePage=UTF-8\r\n");
    const QByteArray list("/d/\xA4\xA4\xA4\xE5.GDB\r\n\xFF\xFE\r\n");
    writeBytes(inFolder("dravik.ini"), ini);
    writeBytes(inFolder("DBLIST"), list);
    create();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(form->connectionBar->ComboBox1->count(), 2);

    ASSERT_TRUE(form->close());
    EXPECT_EQ(readBytes(inFolder("dravik.ini")), ini);
    EXPECT_EQ(readBytes(inFolder("DBLIST")), list);
}

// A socket in place of "DBLIST" exists but cannot be opened, even by root.
void makeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(static_cast<size_t>(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// A moment without read permission at start: the error shows, the list keeps
// its presets, the rest still loads, and the close leaves "DBLIST" (readable
// again by then) and the remembered path as they were.
TEST_F(FormMainLifecycle, AHistoryFileThatCouldNotBeReadAtStartIsNotOverwrittenAtClose)
{
    makeSocket(inFolder("DBLIST"));
    writeBytes(inFolder("DBIPLIST"), "10.9.9.9\r\n");
    const QByteArray ini = "[Form]\r\nDatabasename=/x.GDB\r\nhost=10.9.9.9\r\n";
    writeBytes(inFolder("dravik.ini"), ini);
    create();
    EXPECT_EQ(errors,
        QStringList {
            "Cannot open file \"" + inFolder("DBLIST") + "\". It is a socket, not a regular file." });
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->connectionBar->ComboBox1->count(), 5);
    EXPECT_EQ(form->connectionBar->ComboBox1->currentText(), QStringLiteral("/x.GDB"));
    EXPECT_EQ(itemsOf(form->connectionBar->ComboBox2), QStringList { "10.9.9.9" });
    EXPECT_EQ(form->connectionBar->ComboBox2->currentText(), QStringLiteral("10.9.9.9"));

    const QByteArray remembered = "/db/one.fdb\r\n/db/two.fdb\r\n";
    ASSERT_TRUE(QFile::remove(inFolder("DBLIST")));
    writeBytes(inFolder("DBLIST"), remembered);
    EXPECT_EQ(runEventLoop([&] { form->Exit1->trigger(); }), 0);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(readBytes(inFolder("DBLIST")), remembered);
    EXPECT_EQ(readBytes(inFolder("dravik.ini")), ini);
    EXPECT_EQ(readBytes(inFolder("DBIPLIST")), "10.9.9.9\r\n");
}

TEST_F(FormMainLifecycle, AnUnknownCodePageIsShownAndTheLocalesServes)
{
    writeBytes(
        inFolder("dravik.ini"), "[Form]\r\nDatabasename=/x.GDB\r\n[Options]\r\nCodePage=NO-SUCH-SET\r\n");
    create();
    EXPECT_EQ(errors, QStringList { "Unknown code page \"NO-SUCH-SET\"" });
    EXPECT_EQ(form->connectionBar->ComboBox1->currentText(), QStringLiteral("/x.GDB"));
}

// Large, binary and overlong files load as far as their text goes, and what
// was loaded is written back unchanged at close.
TEST_F(FormMainLifecycle, LargeAndBinaryFilesLoadAndComeBackWhole)
{
    QByteArray hosts;
    for (int i = 0; i < 100000; ++i)
        hosts += "10." + QByteArray::number(i) + ".0.1\r\n";
    const QByteArray longItem(100000, 'p');
    QByteArray binary;
    for (unsigned i = 0; i < 300000; ++i)
        binary += static_cast<char>(i * 239u % 256u);
    writeBytes(inFolder("DBIPLIST"), hosts);
    writeBytes(inFolder("DBLIST"), "/a.GDB\r\n" + longItem + QByteArray("\r\ntail\0ignored\r\n", 17));
    writeBytes(inFolder("dravik.ini"), binary + "\n[Form]\nDatabasename=" + longItem + "\nhost=h\n");
    create();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(form->connectionBar->ComboBox2->count(), 100000);
    EXPECT_EQ(itemsOf(form->connectionBar->ComboBox1),
        (QStringList { QStringLiteral("/a.GDB"), QString::fromLatin1(longItem), QStringLiteral("tail") }));
    EXPECT_EQ(form->connectionBar->ComboBox1->currentText(), QString(2047, QLatin1Char('p')));

    EXPECT_EQ(runEventLoop([&] { form->Exit1->trigger(); }, 20000), 0);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(readBytes(inFolder("DBIPLIST")), hosts);
    EXPECT_EQ(readBytes(inFolder("DBLIST")), "/a.GDB\r\n" + longItem + "\r\ntail\r\n");
    const QByteArray settings = readBytes(inFolder("dravik.ini"));
    EXPECT_TRUE(settings.startsWith(binary));
    EXPECT_TRUE(settings.endsWith("\n[Form]\nDatabasename=" + QByteArray(2047, 'p') + "\nhost=h\n"));
}

// The text of a box as written, without the places where it may wrap.
QString unwrapped(QString text)
{
    return text.remove(QChar(0x200B));
}

// A folder named "dravik.ini" cannot be replaced by the settings file. Cancel
// in the box that says so keeps the window open.
TEST_F(FormMainLifecycle, AnErrorInFormCloseKeepsTheWindowOpenAndWritesNothingElse)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("dravik.ini"));
    writeBytes(drive.filePath("go.bat"), "@rem\r\n");
    create();
    ASSERT_TRUE(errors.isEmpty());

    const int stillRunning = 7;
    QString shown;
    dravik::test::answerNextMessageBox(
        form.get(), Qt::Key_Escape, [&](const QMessageBox& box) { shown = unwrapped(box.text()); });
    EXPECT_EQ(runEventLoopPast([&] { QTest::mouseClick(form->SpeedButton6, Qt::LeftButton); }, stillRunning),
        stillRunning);
    EXPECT_TRUE(shown.startsWith(
        "Unable to write to " + inFolder("dravik.ini") + ". It is a folder, not a regular file.\n"))
        << shown.toStdString();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(QFile::exists(drive.filePath("go.bat")));
    EXPECT_FALSE(QFile::exists(inFolder("DBLIST")));
    EXPECT_FALSE(QFile::exists(inFolder("DBIPLIST")));

    ASSERT_TRUE(QDir(folder.path()).rmdir("dravik.ini"));
    EXPECT_EQ(runEventLoop([&] { form->Exit1->trigger(); }), 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFile::exists(drive.filePath("go.bat")));
    EXPECT_TRUE(QFile::exists(inFolder("DBIPLIST")));
}

// A folder the program may not write to, even as root: every close says why
// and offers to close without the settings. Cancel (Esc or Enter) keeps the
// window open as before; "Close Without Saving" closes it, the settings files
// as they were and the scripts on drive C: taken away.
TEST_F(FormMainLifecycle, AnUnwritableFolderOffersToCloseWithoutSavingTheSettings)
{
    const QByteArray ini = "[Form]\r\nDatabasename=/x.GDB\r\nhost=10.9.9.9\r\n";
    writeBytes(inFolder("dravik.ini"), ini);
    writeBytes(drive.filePath("go.bat"), "@rem\r\n");
    create();
    retype(form->connectionBar->ComboBox2, QStringLiteral("10.0.0.9"));
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0500), 0);
    const struct Writable {
        QString path;
        ~Writable() { ::chmod(QFile::encodeName(path).constData(), 0700); }
    } writableAgain { folder.path() };
    const dravik::test::PermissionChecks permissionChecks;

    const QString box
        = QStringLiteral("Dravik|Unable to write to %1.\n\nClose without saving the settings?|%2|%3|"
                         "other default|Close Without Saving")
              .arg(inFolder("dravik.ini"))
              .arg(int(QMessageBox::Warning))
              .arg(int(QMessageBox::Discard | QMessageBox::Cancel));
    QString seen;
    const auto describe = [&](const QMessageBox& shown) {
        seen = unwrapped(dravik::test::describeMessageBox(shown)) + "|"
            + shown.button(QMessageBox::Discard)->text();
    };
    const int stillRunning = 7;
    for (const Qt::Key stay : { Qt::Key_Escape, Qt::Key_Return }) {
        seen.clear();
        dravik::test::answerNextMessageBox(form.get(), stay, describe);
        EXPECT_EQ(
            runEventLoopPast([&] { QTest::mouseClick(form->SpeedButton6, Qt::LeftButton); }, stillRunning),
            stillRunning);
        EXPECT_EQ(seen, box);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(QFile::exists(drive.filePath("go.bat")));
    }

    seen.clear();
    dravik::test::clickInNextMessageBox(form.get(), QMessageBox::Discard, describe);
    EXPECT_EQ(runEventLoop([&] { chooseFileExit(*form); }), 0);
    EXPECT_EQ(seen, box);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(readBytes(inFolder("dravik.ini")), ini);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { "dravik.ini" });
    EXPECT_FALSE(QFile::exists(drive.filePath("go.bat")));
    EXPECT_TRUE(errors.isEmpty());
}

// "é" has no Big5 bytes: Enter in the server address asks before the history
// list keeps "?" in its place, "Connect" before the connection gets it, and
// the close before "host" does.
TEST_F(FormMainLifecycle, AServerAddressTheCodePageCannotHoldWholeIsKeptOnlyAfterOk)
{
    const QByteArray ini = "[Form]\r\nDatabasename=/db/a.fdb\r\nhost=h\r\n[Options]\r\nCodePage=BIG5\r\n";
    writeBytes(inFolder("dravik.ini"), ini);
    writeBytes(inFolder("DBIPLIST"), "h\r\n");
    create();
    QComboBox* hosts = form->connectionBar->ComboBox2;
    retype(hosts, QStringLiteral("café"));
    const auto question = [](const QString& receiver, const QString& goOn) {
        return "Dravik|The server address has characters that code page BIG5 cannot hold: é (U+00E9).\n"
            + receiver + " would get \"?\" in their place. " + goOn + "|"
            + QString::number(QMessageBox::Question) + "|"
            + QString::number(QMessageBox::Ok | QMessageBox::Cancel) + "|other default";
    };
    const QString addQuestion
        = question(QStringLiteral("The history list"), QStringLiteral("Add it anyway?"));
    const QString closeQuestion = question(QStringLiteral("The settings"), QStringLiteral("Close anyway?"));
    QString seen;
    const auto describe = [&](const QMessageBox& shown) { seen = dravik::test::describeMessageBox(shown); };

    dravik::test::answerNextMessageBox(form.get(), Qt::Key_Escape, describe);
    QTest::keyClick(hosts->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(seen, addQuestion);
    EXPECT_EQ(itemsOf(hosts), QStringList { "h" });
    seen.clear();
    dravik::test::clickInNextMessageBox(form.get(), QMessageBox::Ok, describe);
    QTest::keyClick(hosts->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(seen, addQuestion);
    EXPECT_EQ(itemsOf(hosts), (QStringList { "h", "caf?" }));
    EXPECT_EQ(hosts->currentText(), QStringLiteral("café")) << "the text stays as typed";

    seen.clear();
    dravik::test::answerNextMessageBox(form.get(), Qt::Key_Escape, describe);
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(seen, question(QStringLiteral("The connection"), QStringLiteral("Connect anyway?")));
    EXPECT_FALSE(form->SQLCon_Loc.isOpen());
    EXPECT_TRUE(errors.isEmpty()) << "nothing tried to connect";

    const int stillRunning = 7;
    seen.clear();
    dravik::test::answerNextMessageBox(form.get(), Qt::Key_Escape, describe);
    EXPECT_EQ(runEventLoopPast([&] { form->Exit1->trigger(); }, stillRunning), stillRunning);
    EXPECT_EQ(seen, closeQuestion);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(readBytes(inFolder("dravik.ini")), ini);
    EXPECT_EQ(readBytes(inFolder("DBIPLIST")), "h\r\n");
    seen.clear();
    dravik::test::clickInNextMessageBox(form.get(), QMessageBox::Ok, describe);
    EXPECT_EQ(runEventLoop([&] { form->Exit1->trigger(); }), 0);
    EXPECT_EQ(seen, closeQuestion);
    EXPECT_EQ(readBytes(inFolder("dravik.ini")),
        "[Form]\r\nDatabasename=/db/a.fdb\r\nhost=caf?\r\n[Options]\r\nCodePage=BIG5\r\n");
    EXPECT_EQ(readBytes(inFolder("DBIPLIST")), "h\r\ncaf?\r\n");
    EXPECT_TRUE(errors.isEmpty());
}

// The embedded engine reads its lock folder at the client's first call: the
// window chooses it as it is built, "firebird" in the private folder it was
// given. One that cannot be made is no error; the engine keeps its own.
TEST_F(FormMainLifecycle, TheLockFolderIsChosenInTheGivenPrivateFolder)
{
    ::unsetenv("FIREBIRD_LOCK");
    create();
    EXPECT_EQ(QString::fromLocal8Bit(std::getenv("FIREBIRD_LOCK")), drive.filePath("firebird"));
    EXPECT_TRUE(QFileInfo(drive.filePath("firebird")).isDir());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainLifecycle, ALockFolderThatCannotBeMadeIsNoError)
{
    ::unsetenv("FIREBIRD_LOCK");
    writeBytes(drive.filePath("firebird"), "a file where the folder should be");
    create();
    EXPECT_EQ(std::getenv("FIREBIRD_LOCK"), nullptr);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(form->isVisible());
}

// Named pipes at the settings files' names would hold the window in open()
// for ever: start-up names the first, the presets stay, and the close offers
// to go without the settings, leaving the pipes as they are.
TEST_F(FormMainLifecycle, SettingsFilesThatAreNamedPipesAreRefusedAndLeftAlone)
{
    const char* names[] = { "DBLIST", "DBIPLIST", "dravik.ini" };
    for (const char* name : names)
        ASSERT_EQ(::mkfifo(QFile::encodeName(inFolder(name)).constData(), 0600), 0);
    create();
    EXPECT_EQ(errors,
        QStringList {
            "Cannot open file \"" + inFolder("DBLIST") + "\". It is a named pipe, not a regular file." });
    EXPECT_EQ(form->connectionBar->ComboBox1->count(), 5);
    EXPECT_EQ(itemsOf(form->connectionBar->ComboBox2), hostPresets);

    QString shown;
    dravik::test::clickInNextMessageBox(
        form.get(), QMessageBox::Discard, [&](const QMessageBox& box) { shown = unwrapped(box.text()); });
    EXPECT_EQ(runEventLoop([&] { form->Exit1->trigger(); }), 0);
    EXPECT_EQ(shown,
        "Unable to write to " + inFolder("dravik.ini")
            + ". It is a named pipe, not a regular file.\n\nClose without saving the settings?");
    for (const char* name : names) {
        struct stat st { };
        ASSERT_EQ(::lstat(QFile::encodeName(inFolder(name)).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name;
    }
}

// Two windows on one folder, both open before either closes: the second to
// close keeps the paths the first one added, and its own texts win.
TEST_F(FormMainLifecycle, TwoWindowsOnOneFolderKeepEachOthersHistory)
{
    writeBytes(inFolder("DBLIST"), "/db/a.fdb\r\n");
    create();
    std::unique_ptr<TFormMain> first = std::move(form);
    create();
    std::unique_ptr<TFormMain> second = std::move(form);
    const auto enter = [](TFormMain& window, const QString& path) {
        QComboBox* paths = window.connectionBar->ComboBox1;
        retype(paths, path);
        QTest::keyClick(paths->lineEdit(), Qt::Key_Return);
    };
    enter(*first, QStringLiteral("/db/first.fdb"));
    enter(*second, QStringLiteral("/db/second.fdb"));

    ASSERT_TRUE(first->close());
    ASSERT_TRUE(second->close());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(readBytes(inFolder("DBLIST")), "/db/a.fdb\r\n/db/second.fdb\r\n/db/first.fdb\r\n");
    EXPECT_TRUE(readBytes(inFolder("dravik.ini")).contains("Databasename=/db/second.fdb\r\n"));
}

} // namespace
