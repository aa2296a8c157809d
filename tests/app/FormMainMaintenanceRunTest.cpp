/*
 * Tests that the maintenance commands Fix, Backup and Restore, chosen from the main window, close
 * the database connection but keep the table tree and the statement editor, and that the tools get
 * the right password. FormMainMaintenanceRun builds a database holding table T with two rows and
 * connects and opens T before each command. fileAnswers and passwordBoxes are filled before each
 * choose call so that its dialogs are answered, and consoleStarts counts what was started.
 * FormMainConsole lets the real batch runner run and reads each console's recorded text back from
 * a temporary folder, oldest first.
 */
#include "FormMainDatabaseFixture.h"
#include "MaintenanceMenu.h"
#include "PasswordBoxAnswers.h"
#include "TestConnection.h"
#include "app/MaintenanceCommands.h"
#include "app/RadioGroup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <filesystem>

namespace {

class FormMainMaintenanceRun : public FormMainDatabaseFixture {
protected:
    // These two rows are what rowsOf expects back from a restored copy: "1 Ann" and "2 Bob".
    FormMainMaintenanceRun()
        : FormMainDatabaseFixture({ "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))",
            "INSERT INTO T VALUES (1, 'Ann')", "INSERT INTO T VALUES (2, 'Bob')" })
    {
    }

    // Keeps the editor's SELECT in statement, so that expectClosedTreeAndEditorKept can check it
    // is unchanged after a command.
    void connectAndOpenT()
    {
        pressConnect();
        ASSERT_TRUE(form->SQLCon_Loc.isOpen());
        click(node("T"));
        statement = form->statementEditor->Memo1->toPlainText();
        ASSERT_TRUE(statement.startsWith("SELECT * FROM T ")) << statement.toStdString();
    }

    // The connection closed, the tree and the editor as they were.
    void expectClosedTreeAndEditorKept()
    {
        EXPECT_FALSE(form->SQLCon_Loc.isOpen());
        EXPECT_EQ(tableNodes().size(), 1);
        EXPECT_EQ(form->statementEditor->Memo1->toPlainText(), statement);
    }

    QString statement;
    // The database's own folder with a trailing slash, so backup and restore files are named by
    // plain concatenation, as folder + "shop.gbk".
    std::string folder = std::filesystem::path(database.path()).parent_path().string() + "/";
    // Fails on any box no reply was made for.
    PasswordBoxAnswers passwordBoxes;
};

TEST_F(FormMainMaintenanceRun, ACommandClosesTheConnectionAndLeavesTreeAndEditor)
{
    connectAndOpenT();
    choose(*form, Command::Fix);
    expectClosedTreeAndEditorKept();
    // Fix needs no file name, so it starts its console at once.
    EXPECT_EQ(consoleStarts.size(), 1);

    connectAndOpenT();
    // Backup asks for a file name, so the answer must be set before choose runs.
    fileAnswers = { QString::fromStdString(folder + "t") };
    choose(*form, Command::Backup);
    expectClosedTreeAndEditorKept();

    connectAndOpenT();
    fileAnswers = { QString::fromStdString(folder + "t.gbk") };
    choose(*form, Command::Restore);
    expectClosedTreeAndEditorKept();
    // Each of Fix, Backup and Restore started one console, which makes three.
    EXPECT_EQ(consoleStarts.size(), 3);
    EXPECT_EQ(errors, QStringList {});
}

// In a Mode with no Connect yet, the box asks first, and its Cancel leaves
// the connection open and starts nothing; the Mode of the last Connect gives
// the tools the password the server took then, though the setting has
// changed since.
TEST_F(FormMainMaintenanceRun, TheToolsGetTheLastConnectsPasswordElseTheBoxAsks)
{
    connectAndOpenT();
    // Switches to a Mode that no Connect has used yet, so the password box asks, and the empty
    // reply cancels it.
    QTest::mouseClick(form->connectionBar->RadioGroup2->button(1), Qt::LeftButton);
    passwordBoxes.reply({});
    choose(*form, Command::Fix);
    EXPECT_EQ(passwordBoxes.seen.size(), 1);
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    EXPECT_TRUE(consoleStarts.isEmpty());

    QTest::mouseClick(form->connectionBar->RadioGroup2->button(0), Qt::LeftButton);
    // The setting changes after the last Connect in Mode 0, which shows that the tools get the
    // password the server took then and not the setting.
    writeSettings("WindowsPassword=changed since\r\n");
    choose(*form, Command::Fix);
    expectClosedTreeAndEditorKept();
    ASSERT_EQ(consoleStarts.size(), 1);
    EXPECT_EQ(consoleStarts.back().environment.value("ISC_PASSWORD").toStdString(),
        dravik::test::testServerPassword());
    // Still one box, because Mode 0 had a Connect and needed no question.
    EXPECT_EQ(passwordBoxes.seen.size(), 1);
    EXPECT_EQ(errors, QStringList {});
}

TEST_F(FormMainMaintenanceRun, CancelledOrRefusedTheConnectionStaysOpen)
{
    connectAndOpenT();
    // With no file answers set, Backup and Restore are cancelled at their file boxes. The third
    // call's name "/save/50%" ends in one error, and nothing starts.
    choose(*form, Command::Backup);
    choose(*form, Command::Restore);
    fileAnswers = { QStringLiteral("/save/50%") };
    choose(*form, Command::Backup);
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(consoleStarts.isEmpty());
}

// The real batch runner, started detached as the window starts it, records its
// window into `records` and ends instead of staying open.
class FormMainConsole : public FormMainMaintenanceRun {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(records.isValid());
        // Set before the base SetUp, so the window and its runner see the record folder.
        // recordConsoleStarts off lets the real runner start.
        qputenv("DRAVIK_CONSOLE_RECORD", records.path().toLocal8Bit());
        recordConsoleStarts = false;
        FormMainMaintenanceRun::SetUp();
    }

    void TearDown() override
    {
        qunsetenv("DRAVIK_CONSOLE_RECORD");
        keepPictures();
    }

    // The text of the next console to end, its title first.
    QString nextConsole()
    {
        // Polls every 50 ms, for up to two minutes, until there are more record files than the
        // seen_ already read. Sorted oldest first, index seen_ is the next console to end. For
        // example, after the backup seen_ is 1, so the restore waits for a second file.
        const QString name = QStringLiteral("console-*.txt");
        QElapsedTimer waited;
        waited.start();
        QStringList texts;
        while ((texts = QDir(records.path()).entryList({ name }, QDir::Files, QDir::Time | QDir::Reversed))
                    .size()
                <= seen_
            && waited.elapsed() < 120000)
            QTest::qWait(50);
        if (texts.size() <= seen_)
            return QStringLiteral("<no console ended>");
        // seen_ advances, so each console is read only once.
        return QString::fromUtf8(readBytes(records.filePath(texts[seen_++])));
    }

    // DRAVIK_KEEP_CONSOLE_PICTURES names a folder for the consoles' pictures,
    // to look at them.
    void keepPictures() const
    {
        const QString keep = qEnvironmentVariable("DRAVIK_KEEP_CONSOLE_PICTURES");
        if (keep.isEmpty())
            return;
        for (const QString& picture : QDir(records.path()).entryList({ "console-*.png" }, QDir::Files))
            QFile::copy(records.filePath(picture), QDir(keep).filePath(picture));
    }

    static std::vector<std::string> rowsOf(const std::string& path)
    {
        // Reads the rows through the test server, with the path prefixed by its host, as host +
        // ":" + path.
        return dravik::test::firstColumnOf(
            dravik::test::testServerHost() + ":" + path, "SELECT ID || ' ' || NAME FROM T ORDER BY ID");
    }

    QTemporaryDir records;
    int seen_ = 0;
};

TEST_F(FormMainConsole, BackupRestoreAndFixRunInTheConsoleWithTheToolsOutput)
{
    // No Connect came first: the box asks once, and the typed password lasts.
    passwordBoxes.reply({ QString::fromStdString(dravik::test::testServerPassword()) });
    fileAnswers = { QString::fromStdString(folder + "shop") };
    choose(*form, Command::Backup);
    const QString backup = nextConsole();
    // The console title is the script's path on drive C:, and the command follows "> ".
    EXPECT_TRUE(backup.startsWith("C:\\go.bat - Dravik\n> ")) << backup.toStdString();
    EXPECT_TRUE(backup.contains(
        " -g -b -z -v " + QString::fromStdString(database.remoteName() + " " + folder) + "shop.gbk\n"))
        << backup.toStdString();
    EXPECT_TRUE(backup.contains("gbak:closing file, committing, and finishing.")) << backup.toStdString();
    EXPECT_TRUE(backup.endsWith("\nexit status 0\nfinished\n")) << backup.toStdString();
    EXPECT_TRUE(std::filesystem::exists(folder + "shop.gbk"));

    // Restore writes to the path in the database box, set here to restored.fdb.
    form->connectionBar->ComboBox1->setEditText(QString::fromStdString(folder + "restored.fdb"));
    fileAnswers = { QString::fromStdString(folder + "shop.gbk") };
    choose(*form, Command::Restore);
    const QString restore = nextConsole();
    EXPECT_TRUE(restore.contains("gbak:finishing, closing, and going home\n")) << restore.toStdString();
    EXPECT_TRUE(restore.endsWith(
        " -v -full 127.0.0.1:" + QString::fromStdString(folder) + "restored.fdb\nexit status 0\nfinished\n"))
        << restore.toStdString();
    EXPECT_EQ(rowsOf(folder + "restored.fdb"), (std::vector<std::string> { "1 Ann", "2 Bob" }));

    choose(*form, Command::Fix);
    const QString fix = nextConsole();
    // Fix now works on restored.fdb, the path left in the database box.
    EXPECT_TRUE(fix.endsWith("restored.fdb\nexit status 0\nfinished\n")) << fix.toStdString();

    // The tools' own messages and a failed status, from a password that is
    // wrong: typed for the other Mode.
    QTest::mouseClick(form->connectionBar->RadioGroup2->button(1), Qt::LeftButton);
    // The password typed for the other Mode is wrong, so gfix exits with status 1 and the second
    // step is skipped.
    passwordBoxes.reply({ "wrong" });
    choose(*form, Command::Fix);
    const QString refused = nextConsole();
    EXPECT_TRUE(refused.contains("Your user name and password are not defined.")) << refused.toStdString();
    EXPECT_TRUE(refused.endsWith(
        "\nexit status 1\nStep 1 of 2 (gfix) failed; the steps after it were not run.\nfailed\n"))
        << refused.toStdString();

    EXPECT_EQ(errors, QStringList {});
    // Two boxes: one for the first backup, with no Connect before it, and one for the Fix in the
    // other Mode.
    EXPECT_EQ(passwordBoxes.seen.size(), 2);
    // Neither the consoles' text nor the files on the drive may contain the password that the
    // tools were given.
    for (const QString& text : { backup, restore, fix, refused })
        EXPECT_FALSE(text.contains(QString::fromStdString(dravik::test::testServerPassword())));
    for (const QString& file : QDir(drive.path()).entryList(QDir::Files))
        EXPECT_FALSE(readBytes(drive.filePath(file)).contains(dravik::test::testServerPassword().c_str()));
}

} // namespace
