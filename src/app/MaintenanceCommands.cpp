/*
 * Carries out the fix, backup and restore commands. Each command builds its MaintenanceFiles from
 * the database name the connection bar gives. closeWriteAndStart then checks the server address,
 * asks for the password, closes the connection, writes the files into the private folder and
 * starts the console on the launcher. backUp and restore first ask for a file through askFileName_
 * and stop when the answer is empty. The object is a child of the window, so it is deleted with
 * the window.
 */
#include "app/MaintenanceCommands.h"

#include "app/AdminPasswords.h"
#include "app/CodePageText.h"
#include "app/ConnectionBar.h"
#include "app/NamedControls.h"
#include "app/UnheldCharacterCheck.h"
#include "connection/SqlConnection.h"
#include "maintenance/MaintenanceScripts.h"
#include "maintenance/ScriptNames.h"
#include "platform/ExecutableFolder.h"
#include "platform/PrivateFolder.h"

#include <QFile>
#include <QFileDialog>
#include <unistd.h>

namespace {

QString systemName(const std::string& name)
{
    // decodeName turns the file system's 8-bit bytes into a QString.
    return QFile::decodeName(QByteArray::fromStdString(name));
}

} // namespace

MaintenanceCommands::MaintenanceCommands(QWidget& window, dravik::SqlConnection& connection,
    const ConnectionBar& bar, AdminPasswords& passwords, const CodePageText& text, std::string privateFolder,
    FileQuestion askFileName, ConsoleStarter startConsole)
    : QObject(&window)
    , connection_(connection)
    , bar_(bar)
    , passwords_(passwords)
    , text_(text)
    , privateFolder_(std::move(privateFolder))
    , askFileName_(std::move(askFileName))
    , startConsole_(std::move(startConsole))
{
    const QString backups = QStringLiteral("*.gbk|*.gbk|*.*|*.*");
    // Both dialogs belong to the window and offer gbk files or all files.
    SaveDialog2 = makeFileDialog(&window, "SaveDialog2", QFileDialog::AcceptSave, backups);
    OpenDialog3 = makeFileDialog(&window, "OpenDialog3", QFileDialog::AcceptOpen, backups);
}

void MaintenanceCommands::fixDatabase()
{
    closeWriteAndStart(dravik::fixFiles(databaseName()));
}

void MaintenanceCommands::backUp()
{
    const QString chosen = askFileName_(*SaveDialog2);
    // An empty name means the user cancelled the dialog.
    if (chosen.isEmpty())
        return;
    closeWriteAndStart(dravik::backupFiles(databaseName(), dravik::backupTarget(fileSystemName(chosen))));
}

void MaintenanceCommands::restore()
{
    const QString chosen = askFileName_(*OpenDialog3);
    if (chosen.isEmpty())
        return;
    closeWriteAndStart(dravik::restoreFiles(fileSystemName(chosen), databaseName()));
}

std::string MaintenanceCommands::databaseName() const
{
    return dravik::toolsDatabaseName(bar_.serverAddress(), bar_.databasePath());
}

// The files are built before anything changes, so a name they refuse, a
// server address the user would not see lost, or a password question
// cancelled leaves the connection open and writes nothing.
void MaintenanceCommands::closeWriteAndStart(const dravik::MaintenanceFiles& files)
{
    // When the user refuses to let the address go into a script, nothing has changed yet.
    if (!bar_.serverAddressMayGoOut(UnheldUse::ServerAddressScript))
        return;
    const std::optional<std::string> password = passwords_.forTools(bar_.adminLogin());
    if (!password)
        return;
    // The connection is closed before the files are written and the console starts, so the tools
    // do not work on the database while this connection is open.
    connection_.close();
    // The folder is built for the effective user id of this process.
    const dravik::PrivateFolder drive(privateFolder_, ::geteuid());
    dravik::writeMaintenanceFiles(drive, files);
    startConsole_(consoleStart(drive, *password));
}

ConsoleStart MaintenanceCommands::consoleStart(const dravik::PrivateFolder& drive, const std::string& password) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The login and password reach the tools through the environment variables Firebird's tools
    // read, not through the console's arguments.
    environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    environment.insert(QStringLiteral("ISC_PASSWORD"), QString::fromLocal8Bit(password));
    // The console runs with the code page's character set and the launcher's path as arguments, in
    // the drive folder as its working directory.
    return {
        systemName(dravik::executableFolder() + "dravik-console"),
        { QStringLiteral("--code-page"), QString::fromStdString(text_.codePage().codeSet()),
            systemName(drive.map(dravik::kLauncher)) },
        systemName(drive.path()),
        environment,
    };
}
