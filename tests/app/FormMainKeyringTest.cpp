/*
 * Tests that the main window keeps the SYSDBA password in the keyring and reuses it, through a
 * private Secret Service daemon. SetUp checks for that daemon, builds the database fixture, writes
 * settings with a refused Windows password and clears both modes' keys, so every test starts with
 * nothing stored. storedSecret reads the keyring from outside through secret-tool, restartWindow
 * rebuilds the window so only the keyring carries state across, and expectPasswordNowhere scans
 * files and process command lines. PasswordBoxAnswers records each password box the window shows
 * and answers it with the queued reply.
 */
#include "FormMainDatabaseFixture.h"
#include "PasswordBoxAnswers.h"
#include "app/Keyring.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>

namespace {

using dravik::test::testServerHost;
using dravik::test::testServerPassword;

const QString kService = QStringLiteral("Dravik");

// Runs only beside the keyring daemon that scripts/with-private-keyring.sh
// starts for it, never against the user's own. The settings give a password
// the server refuses.
class FormMainKeyring : public FormMainDatabaseFixture {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp before any keyring call, so the test body never runs and
        // never clears the user's own entries.
        ASSERT_EQ(qgetenv("DRAVIK_PRIVATE_KEYRING"), "1") << "run through scripts/with-private-keyring.sh";
        FormMainDatabaseFixture::SetUp();
        // Because this stored password is refused, a connect with no keyring entry has to show the
        // password box.
        writeSettings("WindowsPassword=not the server's\r\n");
        // Both modes are cleared so that a secret left by an earlier test cannot answer a connect
        // without a box.
        for (const char* mode : { "Windows", "Linux" })
            keyring.forget(keyOf(mode));
    }

    static QString keyOf(const char* mode)
    {
        // For mode "Windows" and host h this gives "Windows SYSDBA@h", one key per mode and
        // server.
        return QString(mode) + " SYSDBA@" + QString::fromStdString(testServerHost());
    }

    static QString serverPassword() { return QString::fromStdString(testServerPassword()); }

    // The secret under the key, as the Secret Service gives it to any of its
    // clients; empty when there is none.
    static QString storedSecret(const QString& key)
    {
        QProcess lookup;
        // These attributes must match the service name that the Keyring below is built with, or
        // the lookup finds nothing.
        lookup.start("secret-tool", { "lookup", "server", kService, "user", key, "type", "plaintext" });
        // On a timeout the expectation fails but the method still returns whatever output arrived.
        EXPECT_TRUE(lookup.waitForFinished(30000)) << lookup.errorString().toStdString();
        return QString::fromUtf8(lookup.readAllStandardOutput());
    }

    void restartWindow()
    {
        // close() must accept; destroying and recreating the form drops any password typed in this
        // window.
        ASSERT_TRUE(form->close());
        form.reset();
        create();
    }

    // No file under the program's folder or the private folder, and no
    // process's command line, holds the password.
    void expectPasswordNowhere() const
    {
        const QByteArray password = QByteArray::fromStdString(testServerPassword());
        for (const QString& root : { folder.path(), drive.path() }) {
            // Hidden is included so dot files under either root are scanned as well.
            QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString file = files.next();
                EXPECT_FALSE(readBytes(file).contains(password)) << file.toStdString();
            }
        }
        for (const QString& process : QDir("/proc").entryList(QDir::Dirs)) {
            QFile commandLine("/proc/" + process + "/cmdline");
            // Only numeric /proc entries are processes; "self" gives toInt() 0 and is skipped, and
            // a process that has exited fails to open and is skipped too.
            if (process.toInt() > 0 && commandLine.open(QIODevice::ReadOnly)) {
                EXPECT_FALSE(commandLine.readAll().contains(password))
                    << "process " << process.toStdString() << "'s command line";
            }
        }
    }

    // Built with the same service name that storedSecret looks up, so writes made here are visible
    // to secret-tool.
    Keyring keyring { kService };
    PasswordBoxAnswers passwordBoxes;
};

TEST_F(FormMainKeyring, ARememberedPasswordConnectsWithoutAQuestionAfterARestart)
{
    passwordBoxes.reply({ serverPassword(), true });
    pressConnect();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    ASSERT_EQ(passwordBoxes.seen.size(), 1);
    EXPECT_TRUE(passwordBoxes.seen.front().rememberEnabled);
    EXPECT_FALSE(passwordBoxes.seen.front().rememberChecked) << "off until the user ticks it";
    EXPECT_EQ(passwordBoxes.seen.front().keyringProblem, QString());
    // The secret is expected under the mode's key only, not under the other mode or under a key
    // with an empty host.
    EXPECT_EQ(storedSecret(keyOf("Windows")), serverPassword());
    EXPECT_EQ(storedSecret(keyOf("Linux")), QString()) << "under the mode";
    EXPECT_EQ(storedSecret("Windows SYSDBA@"), QString()) << "under the server";

    // The new window has only the keyring to go on, so the box count staying at one shows that the
    // stored secret was used.
    restartWindow();
    pressConnect();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(passwordBoxes.seen.size(), 1);
    EXPECT_EQ(errors, QStringList {});
    expectPasswordNowhere();
}

TEST_F(FormMainKeyring, ARefusedRememberedPasswordAsksAgainAndIsForgottenWhenTheUserSays)
{
    // Seeds a secret that the server refuses, so the first connect tries it and then asks.
    keyring.write(keyOf("Windows"), "stale");
    // This reply does not ask to forget, so the stale secret must survive.
    passwordBoxes.reply({ serverPassword() });
    passwordBoxes.beforeAnswer = [this](AdminPasswordBox& box) { saveScreenshot(&box, "password-box-stored-refused"); };
    pressConnect();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    ASSERT_EQ(passwordBoxes.seen.size(), 1);
    EXPECT_TRUE(passwordBoxes.seen.front().forgetOffered);
    EXPECT_TRUE(passwordBoxes.seen.front().texts.startsWith(
        "The server refused the password of SYSDBA stored in the keyring.|"));
    EXPECT_EQ(storedSecret(keyOf("Windows")), "stale") << "kept unless the user says";

    // In this window the typed password comes first.
    form->DisConnect1->trigger();
    // After the disconnect the window reuses the password typed earlier rather than the stale
    // stored one, so no new box appears.
    pressConnect();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(passwordBoxes.seen.size(), 1);

    // A new window tries it once more, and asks again when it is refused.
    restartWindow();
    // A fresh window tries the stale secret again; this reply is expected to clear it, as the
    // empty lookup below checks.
    passwordBoxes.reply({ serverPassword(), false, true });
    pressConnect();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    ASSERT_EQ(passwordBoxes.seen.size(), 2);
    EXPECT_TRUE(passwordBoxes.seen[1].forgetOffered);
    EXPECT_EQ(storedSecret(keyOf("Windows")), QString());
    EXPECT_EQ(errors, QStringList {});
}

} // namespace
