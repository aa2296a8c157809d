// Where the window keeps its settings and history: the program's folder when
// the user can write there, the user's own folder when not.
#include "FormMainFixture.h"
#include "PermissionChecks.h"
#include "ScopedEnvironment.h"
#include "ScratchFolder.h"
#include "app/ConnectionBar.h"
#include "app/DropDownItems.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
namespace test = dravik::test;

// Returns the low twelve mode bits (permissions plus setuid, setgid and sticky), so a file only
// its owner may read and write gives 0600. When stat fails it returns 0, so a missing file fails
// every check against 0600 or 0700 instead of passing by accident.
mode_t modeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Each test gets its own scratch folder as the user's folder, so the fallback location can be
// inspected and no real settings are touched.
class FormMainFolders : public FormMainFixture {
protected:
    void SetUp() override
    {
        FormMainFixture::SetUp();
        // These are set in SetUp, before any test calls create, so the window sees them from its
        // first start; ScopedEnvironment holds them for the test's lifetime.
        environment.set("XDG_CONFIG_HOME", user / "config");
        environment.set("XDG_CACHE_HOME", user / "cache");
    }

    // This is where the settings and history land when the program folder cannot be written; the
    // first test also plants a decoy dravik.ini here.
    QString inUserFolder(const char* name) const { return QString::fromStdString(user / "config/dravik/" + name); }

    // Closing the window writes its settings and history. close must accept, and no error may have
    // been recorded. Resetting form lets a later create start a fresh window that reads back only
    // what was written.
    void closeWithAddress(const QString& address)
    {
        form->connectionBar->ComboBox2->lineEdit()->setText(address);
        ASSERT_TRUE(form->close());
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        form.reset();
    }

    const test::ScratchFolder user;
    test::ScopedEnvironment environment;
};

// The files an earlier version left in a writable program folder read back
// and are written there, whatever the user's folder holds.
TEST_F(FormMainFolders, AWritableProgramFolderKeepsTheSettingsAnEarlierVersionWrote)
{
    // The CRLF line ends and the key order are exactly what the read-back at the end expects, with
    // only host changed.
    writeBytes(inFolder("dravik.ini"), "[Form]\r\nDatabasename=/data/OLD.GDB\r\nhost=10.1.1.1\r\n");
    writeBytes(inFolder("DBLIST"), "/data/OLD.GDB\r\n/data/OTHER.GDB\r\n");
    writeBytes(inFolder("DBIPLIST"), "10.1.1.1\r\n");
    // This user's file names a different database; the test passes only if the window ignores it
    // while the program folder is writable.
    fs::create_directories(user / "config/dravik");
    test::writeBytes(user / "config/dravik/dravik.ini", "[Form]\r\nDatabasename=/data/USER.GDB\r\n");

    create();
    EXPECT_EQ(form->connectionBar->ComboBox1->currentText(), QStringLiteral("/data/OLD.GDB"));
    EXPECT_EQ(form->connectionBar->ComboBox2->currentText(), QStringLiteral("10.1.1.1"));
    EXPECT_EQ(form->connectionBar->ComboBox1->count(), 2);
    closeWithAddress(QStringLiteral("10.2.2.2"));

    EXPECT_EQ(readBytes(inFolder("dravik.ini")), "[Form]\r\nDatabasename=/data/OLD.GDB\r\nhost=10.2.2.2\r\n");
    EXPECT_EQ(readBytes(inFolder("DBLIST")), "/data/OLD.GDB\r\n/data/OTHER.GDB\r\n");
    EXPECT_EQ(readBytes(inFolder("DBIPLIST")), "10.1.1.1\r\n");
    for (const char* name : { "dravik.ini", "DBLIST", "DBIPLIST" })
        EXPECT_EQ(modeOf(inFolder(name)), 0600u) << name << ": history is the user's alone, beside the program too";
    EXPECT_EQ(readBytes(inUserFolder("dravik.ini")), "[Form]\r\nDatabasename=/data/USER.GDB\r\n");
    // The window made no cache folder under XDG_CACHE_HOME.
    EXPECT_FALSE(fs::exists(user / "cache"));
}

// As installed: nothing is written beside the program; the settings go to
// the user's folder, made for the user alone, and the next start reads them.
TEST_F(FormMainFolders, AReadOnlyProgramFolderKeepsTheSettingsInTheUsersFolder)
{
    const std::string programFolder = folder.path().toStdString();
    // Mode 0555 removes write access for everyone, the owner included, so the program folder
    // behaves as an installed one.
    ASSERT_EQ(::chmod(programFolder.c_str(), 0555), 0);
    // Its destructor restores 0700 on every way out of the test, early ASSERT returns included, so
    // QTemporaryDir can delete the folder afterwards.
    const struct WritableAgain {
        std::string path;
        ~WritableAgain() { ::chmod(path.c_str(), 0700); }
    } writableAgain { programFolder };
    const test::PermissionChecks permissions; // root could write anywhere

    create();
    form->connectionBar->ComboBox1->lineEdit()->setText(QStringLiteral("/data/NEW.GDB"));
    // Both lists are read before closing, because the expected DBLIST and DBIPLIST contents are
    // these items, one per CRLF-ended line.
    const QStringList databases = itemsOf(form->connectionBar->ComboBox1);
    const QStringList hosts = itemsOf(form->connectionBar->ComboBox2);
    closeWithAddress(QStringLiteral("10.3.3.3"));

    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(readBytes(inUserFolder("dravik.ini")), "[Form]\r\nDatabasename=/data/NEW.GDB\r\nhost=10.3.3.3\r\n");
    EXPECT_EQ(readBytes(inUserFolder("DBLIST")), (databases.join("\r\n") + "\r\n").toUtf8());
    EXPECT_EQ(readBytes(inUserFolder("DBIPLIST")), (hosts.join("\r\n") + "\r\n").toUtf8());
    // The user's settings folder itself is made owner-only (0700), not just the files in it.
    EXPECT_EQ(modeOf(QString::fromStdString(user / "config/dravik")), 0700u);
    for (const char* name : { "dravik.ini", "DBLIST", "DBIPLIST" })
        EXPECT_EQ(modeOf(inUserFolder(name)), 0600u) << name;

    // A second window over the same folders must read back, from the user's folder, the database
    // and address the first one saved.
    create();
    EXPECT_EQ(form->connectionBar->ComboBox1->currentText(), QStringLiteral("/data/NEW.GDB"));
    EXPECT_EQ(form->connectionBar->ComboBox2->currentText(), QStringLiteral("10.3.3.3"));
}

} // namespace
