#pragma once

#include "app/AdminPasswords.h"
#include "app/FileQuestion.h"
#include "settings/ConnectionBarContents.h"
#include "settings/HistoryAtStart.h"

#include <QObject>
#include <QStringList>
#include <string>

class CodePageText;
class ImageButton;
class QComboBox;
class QFileDialog;
class QWidget;
class RadioGroup;
class UnheldCharacterCheck;
enum class UnheldUse;

namespace dravik {
class SettingsFiles;
class SqlConnection;
} // namespace dravik

// The connection bar: which database on which server, opened and closed on the
// window's connection, and the two drop-downs' history lists.
class ConnectionBar : public QObject {
    Q_OBJECT
public:
    // Builds the controls into `panel`, the dialog under `window`.
    // databasePaths are ComboBox1's preset items, the first one its text.
    ConnectionBar(QWidget& panel, QWidget& window, const QStringList& databasePaths,
        dravik::SqlConnection& connection, const dravik::SettingsFiles& settings, const CodePageText& text,
        const UnheldCharacterCheck& unheld, AdminPasswords& passwords, FileQuestion askFileName);

    QComboBox* ComboBox1 = nullptr; // database path drop-down
    ImageButton* SpeedButton1 = nullptr; // browse for a database file
    QComboBox* ComboBox2 = nullptr; // server address drop-down
    RadioGroup* RadioGroup2 = nullptr; // "Mode": the server's system, which picks the password
    QFileDialog* OpenDialog1 = nullptr; // database file dialog of SpeedButton1

    // Whose password the server and the tools want: SYSDBA's on this server
    // in the Mode chosen.
    AdminLogin adminLogin() const;
    // The server address as it goes out, in the code page; empty names the
    // local engine.
    std::string serverAddress() const;
    // The database path as the file system names it.
    std::string databasePath() const;

    // Opens the database the bar names, with SYSDBA's password from where
    // AdminPasswords finds it; an empty path does nothing, nor does a server
    // address the code page cannot hold whole unless the user agrees.
    void openDatabase();
    // Closes the connection and lets the user pick a database file.
    void browseForDatabase();
    // Enter adds the typed text to the drop-down's history list; a server
    // address the code page cannot hold whole only when the user agrees.
    void addTypedEntry(QComboBox* dropDown, int key);
    // True when the code page holds the server address, which goes out for
    // `use`, or when the user agrees to lose what it cannot hold.
    bool serverAddressMayGoOut(UnheldUse use) const;

    // The history lists and texts from the settings files, step by step.
    void readSettings();
    dravik::ConnectionBarContents contents() const;
    // What readSettings found in the history files, for the close.
    const dravik::HistoryAtStart& historyAtStart() const { return historyAtStart_; }

private:
    void build(QWidget& panel, const QStringList& databasePaths);

    dravik::SqlConnection& connection_;
    const dravik::SettingsFiles& settings_;
    const CodePageText& text_;
    const UnheldCharacterCheck& unheld_;
    AdminPasswords& passwords_;
    FileQuestion askFileName_;
    dravik::HistoryAtStart historyAtStart_;
};
