#pragma once

#include "app/ConsoleStarter.h"
#include "app/FileQuestion.h"

#include <QObject>
#include <string>

class AdminPasswords;
class CodePageText;
class ConnectionBar;
class QFileDialog;
class QWidget;

namespace dravik {
class PrivateFolder;
class SqlConnection;
struct MaintenanceFiles;
} // namespace dravik

// The maintenance commands: each hands the database the connection bar names
// to the server's tools. It closes the connection (tree and editor stay),
// writes its script and then the launcher "c:\go.bat" on drive C:, starts the
// batch runner on the launcher and returns at once. A server address the code
// page cannot hold whole goes into a script only when the user agrees. The
// tools get SYSDBA's password from AdminPasswords; when the user cancels its
// question, nothing changes.
class MaintenanceCommands : public QObject {
    Q_OBJECT
public:
    // The dialogs are built under `window`; `privateFolder` stands for drive C:.
    MaintenanceCommands(QWidget& window, dravik::SqlConnection& connection, const ConnectionBar& bar,
        AdminPasswords& passwords, const CodePageText& text, std::string privateFolder,
        FileQuestion askFileName, ConsoleStarter startConsole);

    QFileDialog* SaveDialog2 = nullptr; // backup file to write
    QFileDialog* OpenDialog3 = nullptr; // backup file to restore

    // Validates and then mends the database.
    void fixDatabase();
    // Backs the database up to a file the user names; ".gbk" is added unless
    // the name holds it. Cancelling does nothing.
    void backUp();
    // Restores a backup file the user picks to the database, then validates
    // it. Cancelling does nothing.
    void restore();

private:
    std::string databaseName() const;
    void closeWriteAndStart(const dravik::MaintenanceFiles& files);
    ConsoleStart consoleStart(const dravik::PrivateFolder& drive, const std::string& password) const;

    dravik::SqlConnection& connection_;
    const ConnectionBar& bar_;
    AdminPasswords& passwords_;
    const CodePageText& text_;
    std::string privateFolder_;
    FileQuestion askFileName_;
    ConsoleStarter startConsole_;
};
