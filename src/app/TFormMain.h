#pragma once

#include "app/AdminPasswords.h"
#include "app/BackgroundLoad.h"
#include "app/ChangeWriteBack.h"
#include "app/CodePageText.h"
#include "app/FormMainFrame.h"
#include "app/FormMainSetup.h"
#include "app/ReportHandOff.h"
#include "app/UnheldCharacterCheck.h"
#include "connection/SqlConnection.h"
#include "connection/SqlQuery.h"
#include "platform/ProgramFolders.h"
#include "settings/SettingsFiles.h"
#include "workbench/ClientDataSet.h"
#include "workbench/DataSetProvider.h"

#include <QMainWindow>
#include <functional>
#include <optional>
#include <string>

class CatalogPane;
class MaintenanceCommands;
class ConditionBar;
class ConnectionBar;
class StatementEditorPane;
class StatementRunner;

// The one window of the program. It holds the connection and its statement
// objects, builds the frame and the concerns (each owns its controls and what
// they do), wires every control's event to the handler of that name below and
// shows the errors a handler lets escape. Handlers delegate to the concern in
// one line, or a few where one event involves several concerns.
//
// The navigator bar and the grid follow ClientDataSet1; the write-back runs
// from its after-post and after-delete events.
class TFormMain : public QMainWindow, public FormMainFrame {
    Q_OBJECT
public:
    // Runs FormCreate as the last step; an error there is shown and the window
    // is still built.
    explicit TFormMain(FormMainSetup setup = {}, QWidget* parent = nullptr);
    ~TFormMain() override;

    void FormCreate();
    void FormClose();
    void SpeedButton6Click();
    void Exit1Click();
    // Closes as Exit does, asking nothing: nobody is there to answer (a
    // signal from outside ends the program). Pending changes are dropped.
    void closeUnattended();

    // Server connection. The key handlers take Qt's key codes.
    void SpeedButton2Click();
    void SpeedButton1Click();
    void DisConnect1Click();
    void ComboBox1KeyDown(int key);
    void ComboBox2KeyDown(int key);

    // Catalog browser.
    void SQLCon_LocAfterConnect();
    void TreeView1Click();
    void TreeView1KeyDown(int key);

    // Statement editor and condition builder.
    void SpeedButton4Click();
    void ComboEqualChange();
    void N1001Click();
    void Delete1Click();
    void Saveas1Click();
    void LoadFrom1Click();
    void Clear1Click();

    // Statement execution; Ctrl+Return and F9 in the editor press the button.
    void SpeedButton3Click();

    // Maintenance through the server's tools.
    void Fix1Click();
    void Backup1Click();
    void Restore1Click();

    // Report hand-off.
    void SpeedButton5Click();

    // Write-back: each post and delete of the result set writes every pending change.
    void ClientDataSet1AfterPost(dravik::ClientDataSet& DataSet);
    void ClientDataSet1AfterDelete(dravik::ClientDataSet& DataSet);

    // Declared in this order, the statement objects go before their connection;
    // the connection closes when the window goes.
    dravik::SqlConnection SQLCon_Loc; // the database connection
    dravik::SqlQuery IBQ_System { SQLCon_Loc }; // reads the table names
    dravik::SqlQuery IBQ_Table { SQLCon_Loc }; // opens the clicked table
    dravik::SqlQuery IBQ_Field { SQLCon_Loc }; // reads the clicked table's columns
    dravik::SqlQuery IBQuery1 { SQLCon_Loc }; // runs the editor's statement
    dravik::DataSetProvider DataSetProvider1 { IBQuery1 }; // copies IBQuery1's rows into the result set
    dravik::ClientDataSet ClientDataSet1; // the rows of the last query, in memory

    // The concerns, owned by the window through Qt's parent ownership.
    ConnectionBar* connectionBar = nullptr;
    StatementEditorPane* statementEditor = nullptr;
    ConditionBar* conditionBar = nullptr;
    CatalogPane* catalogPane = nullptr;
    MaintenanceCommands* maintenance = nullptr;
    StatementRunner* statementRunner = nullptr;

protected:
    // Every way of closing comes here; a FormClose that fails keeps the window
    // open unless the user closes it without saving the settings.
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList databasePresets() const;
    void buildConcerns();
    void setFocusOrder();
    void wireHandlers();
    void wireConnectionHandlers();
    void wireCatalogHandlers();
    void wireEditorHandlers();
    void wireRunHandlers();
    void useFirebirdLockFolder();
    void wireMaintenanceHandlers();
    void useConfiguredOptions();
    // Empty when the folder cannot be used: then there are no scripts to delete.
    std::optional<dravik::PrivateFolder> scriptFolder() const;

    // Runs a handler; an error it lets escape goes to the error display.
    // Returns whether the handler completed.
    bool runGuarded(const std::function<void()>& handler);

    template <typename... Args> auto guarded(void (TFormMain::*handler)(Args...))
    {
        return [this, handler](Args... args) { runGuarded([&] { (this->*handler)(args...); }); };
    }
    // The same for a handler that changes rows or uses the connection: while a
    // load runs it does nothing but say, in the load line, to wait.
    template <typename... Args> auto whenIdle(void (TFormMain::*handler)(Args...))
    {
        return [this, handler](Args... args) {
            if (backgroundLoad_->mayStart())
                runGuarded([&] { (this->*handler)(args...); });
        };
    }

    FormMainSetup setup_;
    dravik::ProgramFolders folders_; // chosen by the rule from the setup's executable folder
    dravik::SettingsFiles settingsFiles_;
    CodePageText text_;
    UnheldCharacterCheck unheld_ { text_,
        [this](const QString& question) { return askInOkCancelBox(this, question); } };
    AdminPasswords adminPasswords_ { settingsFiles_, text_, Keyring(QStringLiteral("Dravik")),
        [this](const AdminPasswordRequest& request) { return askAdminPassword(this, request); } };
    ReportHandOff reportHandOff_; // after the setup it takes its folders from
    std::optional<ChangeWriteBack> writeBack_; // made with the concerns, after the setup's displays
    std::optional<BackgroundLoad> backgroundLoad_; // made with the concerns
    bool unattended_ = false; // closing with nobody to answer a question
};
