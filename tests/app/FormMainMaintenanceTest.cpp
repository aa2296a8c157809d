/*
 * Runs the window's maintenance commands (Fix, Backup and Restore) and checks what they leave in
 * the temporary drive folder and what they ask the fixture to start. Each case writes a settings
 * file, builds the window, fills the connection bar's host, path and mode, queues the password
 * reply and any file-dialog answer, and then chooses a command. A command that runs writes its own
 * script and go.bat, which calls that script. It then starts dravik-console on go.bat, with the
 * password passed in the environment rather than in arguments or files. Further tests cover
 * refused names, characters lost to the code page, cancelled dialogs, a launcher that cannot be
 * created and the cleanup done on close.
 */
#include "FormMainFixture.h"
#include "MaintenanceMenu.h"
#include "MessageBoxAnswer.h"
#include "PasswordBoxAnswers.h"
#include "app/MaintenanceCommands.h"
#include "app/RadioGroup.h"

#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <sys/stat.h>

namespace {

// Every expected script is this three-line prefix followed by the command lines of its case.
const QByteArray kScriptStart = "@c:\r\n@cd\\program Files\\Firebird\\FireBird_1_5\\bin\r\n@rem "
                                "=================================================\r\n";

QStringList filesIn(const QTemporaryDir& folder)
{
    return QDir(folder.path()).entryList(QDir::Files, QDir::Name);
}

// Fixture that gives each test a fresh window through createWith. The drive, consoleStarts,
// fileAnswers, askedDialogs and errors members used here are inherited from FormMainFixture.
class FormMainMaintenance : public FormMainFixture {
protected:
    // A window over the settings, its connection bar showing host and path in
    // the mode given.
    void createWith(const QByteArray& settings, const QString& host, const QString& path, int mode)
    {
        // The settings file must exist before create() builds the window. Calling createWith again
        // overwrites it and replaces the window.
        writeBytes(inFolder("dravik.ini"), settings);
        create();
        form->connectionBar->ComboBox2->setEditText(host);
        form->connectionBar->ComboBox1->setEditText(path);
        // The mode is chosen with a real click, as a user would choose it. The assertion stops the
        // test if the click did not select index mode, where 0 is Windows and 1 is Linux.
        QTest::mouseClick(form->connectionBar->RadioGroup2->button(mode), Qt::LeftButton);
        ASSERT_EQ(form->connectionBar->RadioGroup2->itemIndex(), mode);
    }

    // A command that was stopped must leave both traces empty: no file in the drive folder and no
    // console start.
    void expectNothingDone()
    {
        EXPECT_EQ(filesIn(drive), QStringList {});
        EXPECT_TRUE(consoleStarts.isEmpty());
    }

    // No Connect came first, so each window's first command asks for the password.
    PasswordBoxAnswers passwordBoxes;
};

TEST_F(FormMainMaintenance, EachCommandWritesItsScriptAndTheLauncherAndStartsTheRunner)
{
    // These settings name no CodePage, and for them the console is expected to get UTF-8, as the
    // argument check below shows.
    const QByteArray utf8 = "[Options]\r\nWindowsPassword=quillfern\r\n";
    const QByteArray big5 = "[Options]\r\nCodePage=BIG5\r\n";
    // The cases pin down how names are built. An empty host drops the "host:" prefix. A backup
    // name gets ".gbk" unless it already contains ".gbk" in lower case, so "/save/shop" becomes
    // "/save/shop.gbk", "/save/old.gbk.1" stays as it is and "/save/SHOP.GBK" becomes
    // "/save/SHOP.GBK.gbk". A part holding a blank is wrapped in double quotes after host and path
    // are joined.
    const struct {
        const char* name;
        QByteArray settings;
        QString host;
        QString path;
        int mode;
        Command command;
        QString answer;
        QString script;
        QByteArray scriptLines;
        QByteArray call;
        QString password;
    } cases[] = {
        { "fix, mode Windows", utf8, "10.0.0.1", "/db/shop.fdb", 0, Command::Fix, {}, "Fix.bat",
            "@rem gfix -user SYSDBA -v -full database.gdb\r\n"
            "@rem gfix -user SYSDBA -mend -full -ignore database.gdb\r\n"
            "@gfix -user SYSDBA -validate -full 10.0.0.1:/db/shop.fdb\r\n"
            "@gfix -user SYSDBA -mend -full -ignore 10.0.0.1:/db/shop.fdb\r\n",
            "@Fix.bat ", "typed for Windows" },
        { "fix, mode Linux: the same script, the password asked for that mode", utf8, "10.0.0.1",
            "/db/shop.fdb", 1, Command::Fix, {}, "Fix.bat",
            "@rem gfix -user SYSDBA -v -full database.gdb\r\n"
            "@rem gfix -user SYSDBA -mend -full -ignore database.gdb\r\n"
            "@gfix -user SYSDBA -validate -full 10.0.0.1:/db/shop.fdb\r\n"
            "@gfix -user SYSDBA -mend -full -ignore 10.0.0.1:/db/shop.fdb\r\n",
            "@Fix.bat ", "typed for Linux" },
        { "fix of an empty path", utf8, "10.0.0.1", "", 0, Command::Fix, {}, "Fix.bat",
            "@rem gfix -user SYSDBA -v -full database.gdb\r\n"
            "@rem gfix -user SYSDBA -mend -full -ignore database.gdb\r\n"
            "@gfix -user SYSDBA -validate -full 10.0.0.1:\r\n"
            "@gfix -user SYSDBA -mend -full -ignore 10.0.0.1:\r\n",
            "@Fix.bat ", "typed for Windows" },
        { "backup to a name without .gbk", utf8, "10.0.0.1", "/db/shop.fdb", 0, Command::Backup, "/save/shop",
            "Backup.bat", "@gbak -user SYSDBA -g -b -z -v 10.0.0.1:/db/shop.fdb /save/shop.gbk\r\n",
            "@Backup.bat", "typed for Windows" },
        { "backup to a name holding .gbk", utf8, "10.0.0.1", "/db/shop.fdb", 1, Command::Backup,
            "/save/old.gbk.1", "Backup.bat",
            "@gbak -user SYSDBA -g -b -z -v 10.0.0.1:/db/shop.fdb /save/old.gbk.1\r\n", "@Backup.bat",
            "typed for Linux" },
        { "backup to a name in capitals", utf8, "10.0.0.1", "/db/shop.fdb", 0, Command::Backup,
            "/save/SHOP.GBK", "Backup.bat",
            "@gbak -user SYSDBA -g -b -z -v 10.0.0.1:/db/shop.fdb /save/SHOP.GBK.gbk\r\n", "@Backup.bat",
            "typed for Windows" },
        { "backup with blanks everywhere", utf8, " 10.0.0.1 ", " /db/my shop.fdb ", 0, Command::Backup,
            "/my save/shop", "Backup.bat",
            "@gbak -user SYSDBA -g -b -z -v \" 10.0.0.1 : /db/my shop.fdb \" \"/my save/shop.gbk\"\r\n",
            "@Backup.bat", "typed for Windows" },
        { "restore without a server address: the local engine", utf8, "", "/db/new.fdb", 0, Command::Restore,
            "/save/my shop.gbk", "Restore.bat",
            "@gbak -user SYSDBA -c -v -z -r \"/save/my shop.gbk\" /db/new.fdb\r\n@gfix -v -full "
            "/db/new.fdb\r\n",
            "@Restore.bat", "typed for Windows" },
        { "restore in code page Big5: the database and the file as the file system names them", big5,
            "10.0.0.1", "/db/乙.fdb", 1, Command::Restore, "/save/乙.gbk", "Restore.bat",
            "@gbak -user SYSDBA -c -v -z -r /save/\xE4\xB9\x99.gbk 10.0.0.1:/db/\xE4\xB9\x99.fdb\r\n"
            "@gfix -v -full 10.0.0.1:/db/\xE4\xB9\x99.fdb\r\n",
            "@Restore.bat", "typed for Linux" },
    };
    // createWith builds a new window for each case, so each case's command asks for the password
    // once more.
    for (const auto& c : cases) {
        createWith(c.settings, c.host, c.path, c.mode);
        // Only Backup and Restore rows carry an answer, because Fix shows no file dialog.
        if (!c.answer.isNull())
            fileAnswers = { c.answer };
        askedDialogs.clear();
        passwordBoxes.reply({ c.password });
        // passwordBoxes lives across all cases, so the count is taken before the command, and
        // exactly one more box must appear after it.
        const qsizetype boxes = passwordBoxes.seen.size();
        choose(*form, c.command);

        EXPECT_EQ(errors, QStringList {}) << c.name;
        ASSERT_EQ(passwordBoxes.seen.size(), boxes + 1) << c.name;
        // An empty host is shown as "(the local engine)". Mode 0 is shown as Windows and mode 1 as
        // Linux.
        EXPECT_EQ(passwordBoxes.seen.back().texts,
            "The tools need the password of SYSDBA.|Server:|"
                + (c.host.isEmpty() ? "(the local engine)" : c.host) + "|Database:|" + c.path + "|Mode:|"
                + (c.mode == 0 ? "Windows" : "Linux") + "|Password:")
            << c.name;
        // Backup asks through the save dialog, Restore through the open dialog, and Fix through
        // none.
        EXPECT_EQ(askedDialogs,
            c.command == Command::Fix          ? QStringList {}
                : c.command == Command::Backup ? QStringList { "SaveDialog2" }
                                               : QStringList { "OpenDialog3" })
            << c.name;
        EXPECT_EQ(filesIn(drive), (QStringList { c.script, "go.bat" })) << c.name;
        EXPECT_EQ(readBytes(drive.filePath(c.script)), kScriptStart + c.scriptLines) << c.name;
        // go.bat switches to the drive root and calls the script. The Fix call keeps a trailing
        // blank ("@Fix.bat ") while the Backup call does not ("@Backup.bat").
        EXPECT_EQ(readBytes(drive.filePath("go.bat")), "@c:\r\n@cd\\\r\n" + c.call + "\r\n") << c.name;
        ASSERT_EQ(consoleStarts.size(), 1) << c.name;
        // takeFirst empties consoleStarts, so the next case's check for exactly one start holds.
        const ConsoleStart& start = consoleStarts.takeFirst();
        EXPECT_TRUE(start.program.endsWith("/dravik-console")) << c.name;
        // The code page is BIG5 when the settings say so and UTF-8 otherwise, followed by the
        // absolute path of go.bat.
        EXPECT_EQ(start.arguments,
            (QStringList { "--code-page", c.settings == big5 ? "BIG5" : "UTF-8", drive.filePath("go.bat") }))
            << c.name;
        EXPECT_EQ(start.folder, drive.path() + "/") << c.name;
        EXPECT_EQ(start.environment.value("ISC_USER"), "SYSDBA") << c.name;
        // The user and the password reach the tools only through ISC_USER and ISC_PASSWORD. The
        // next checks confirm that the password appears neither in the arguments nor in any
        // written file.
        EXPECT_EQ(start.environment.value("ISC_PASSWORD"), c.password) << c.name;
        EXPECT_FALSE(start.arguments.join(' ').contains(c.password)) << c.name;
        // Each file is removed after it is checked, so the next case starts from an empty folder.
        for (const QString& file : filesIn(drive)) {
            EXPECT_FALSE(readBytes(drive.filePath(file)).contains(c.password.toUtf8())) << c.name;
            QFile::remove(drive.filePath(file));
        }
    }
}

// Refused characters are a double quote, "%" and control characters. The name is checked as it
// will be written, after host and path are joined and ".gbk" is added, so "/save/100%" is reported
// as "/save/100%.gbk", and a newline is shown as ^J.
TEST_F(FormMainMaintenance, ARefusedNameIsReportedAndNothingIsWrittenOrStarted)
{
    const struct {
        QString path;
        Command command;
        QString answer;
        QString message;
    } cases[] = {
        { "/db/\"a\".fdb", Command::Fix, {},
            "The name \"10.0.0.1:/db/\"a\".fdb\" cannot be handed to the Firebird tools: it holds a double "
            "quote." },
        { "/db/a.fdb", Command::Backup, "/save/100%",
            "The name \"/save/100%.gbk\" cannot be handed to the Firebird tools: it holds \"%\"." },
        { "/db/a.fdb", Command::Restore, "/save/a\nb.gbk",
            "The name \"/save/a^Jb.gbk\" cannot be handed to the Firebird tools: it holds a control "
            "character." },
        { "/db/%TEMP%.fdb", Command::Restore, "/save/a.gbk",
            "The name \"10.0.0.1:/db/%TEMP%.fdb\" cannot be handed to the Firebird tools: it holds \"%\"." },
    };
    for (const auto& c : cases) {
        createWith({}, "10.0.0.1", c.path, 0);
        fileAnswers = { c.answer };
        // The window from the previous pass is replaced, but errors is not, and the comparison
        // below expects exactly one message.
        errors.clear();
        choose(*form, c.command);
        EXPECT_EQ(errors, QStringList { c.message });
        expectNothingDone();
    }
}

// "é" has no Big5 bytes: a command asks before its script gets "?" in the
// server address; Cancel writes nothing and starts nothing.
TEST_F(FormMainMaintenance, AServerAddressTheCodePageCannotHoldWholeIsWrittenOnlyAfterOk)
{
    createWith("[Options]\r\nCodePage=BIG5\r\n", "café", "/db/a.fdb", 0);
    QString seen;
    const auto describe = [&](const QMessageBox& shown) { seen = dravik::test::describeMessageBox(shown); };
    const QString question = QStringLiteral(
        "Dravik|The server address has characters that code page BIG5 cannot hold: é (U+00E9).\n"
        "The script would get \"?\" in their place. Write it anyway?|%1|%2|other default")
                                 .arg(int(QMessageBox::Question))
                                 .arg(int(QMessageBox::Ok | QMessageBox::Cancel));

    // Escape on the question counts as Cancel, so the command stops before writing anything.
    dravik::test::answerNextMessageBox(form.get(), Qt::Key_Escape, describe);
    choose(*form, Command::Fix);
    EXPECT_EQ(seen, question);
    expectNothingDone();

    seen.clear();
    // The second run answers Ok, so the command goes on, and a password reply is queued for it.
    dravik::test::clickInNextMessageBox(form.get(), QMessageBox::Ok, describe);
    passwordBoxes.reply({ "typed" });
    choose(*form, Command::Fix);
    EXPECT_EQ(seen, question);
    EXPECT_EQ(readBytes(drive.filePath("Fix.bat")),
        kScriptStart
            + "@rem gfix -user SYSDBA -v -full database.gdb\r\n"
              "@rem gfix -user SYSDBA -mend -full -ignore database.gdb\r\n"
              "@gfix -user SYSDBA -validate -full caf?:/db/a.fdb\r\n"
              "@gfix -user SYSDBA -mend -full -ignore caf?:/db/a.fdb\r\n");
    EXPECT_EQ(consoleStarts.size(), 1);
    EXPECT_EQ(errors, QStringList {});
}

// No file answers are queued, so both dialogs are shown in turn and end without a name.
TEST_F(FormMainMaintenance, CancellingADialogDoesNothing)
{
    createWith({}, "10.0.0.1", "/db/a.fdb", 0);
    choose(*form, Command::Backup);
    choose(*form, Command::Restore);
    EXPECT_EQ(askedDialogs, (QStringList { "SaveDialog2", "OpenDialog3" }));
    EXPECT_EQ(errors, QStringList {});
    expectNothingDone();
}

TEST_F(FormMainMaintenance, ALauncherThatCannotBeCreatedLeavesTheScriptUnrun)
{
    // A named pipe would hold the window in open() for ever.
    for (const bool pipe : { false, true }) {
        // The launcher's path is taken first by a folder and then by a named pipe made with mode
        // 0600. In both passes Fix.bat is still written, but nothing is started.
        const QString launcher = drive.filePath("go.bat");
        if (pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(launcher).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir(drive.path()).mkdir("go.bat"));
        createWith({}, "10.0.0.1", "/db/a.fdb", 0);
        passwordBoxes.reply({ "typed" });
        choose(*form, Command::Fix);
        EXPECT_EQ(errors,
            QStringList { "Cannot create file \"" + launcher + "\". It is a "
                + (pipe ? "named pipe" : "folder") + ", not a regular file." });
        EXPECT_TRUE(QFile::exists(drive.filePath("Fix.bat")));
        EXPECT_TRUE(consoleStarts.isEmpty());
        // The window is destroyed and errors is cleared so that the second pass starts fresh.
        // remove() deletes the pipe and rmdir() deletes the folder.
        form.reset();
        errors.clear();
        QFile::remove(drive.filePath("Fix.bat"));
        QFile::remove(launcher);
        QDir(drive.path()).rmdir("go.bat");
    }
}

TEST_F(FormMainMaintenance, ClosingDeletesWhatTheCommandsWrote)
{
    createWith({}, "10.0.0.1", "/db/a.fdb", 0);
    // Answers are used in order: Backup's save dialog gets /save/a and Restore's open dialog gets
    // /save/a.gbk.
    fileAnswers = { "/save/a", "/save/a.gbk" };
    passwordBoxes.reply({ "typed" });
    choose(*form, Command::Fix);
    choose(*form, Command::Backup);
    choose(*form, Command::Restore);
    // All three commands run on one window, so only the first one asks for the password.
    EXPECT_EQ(passwordBoxes.seen.size(), 1) << "a typed password lasts until the window closes";
    EXPECT_EQ(filesIn(drive), (QStringList { "Backup.bat", "Fix.bat", "Restore.bat", "go.bat" }));
    // Each command rewrites go.bat, so after the last command it calls Restore.bat.
    EXPECT_EQ(readBytes(drive.filePath("go.bat")), "@c:\r\n@cd\\\r\n@Restore.bat\r\n");
    ASSERT_TRUE(form->close());
    EXPECT_EQ(filesIn(drive), QStringList {});
    EXPECT_EQ(errors, QStringList {});
}

} // namespace
