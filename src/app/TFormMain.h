#pragma once

#include "platform/CodePage.h"
#include "app/FormMainControls.h"
#include "app/FormMainSetup.h"
#include "settings/SettingsFiles.h"
#include "connection/SqlConnection.h"
#include "connection/SqlQuery.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class MemoEditor;
class QTreeWidgetItem;

// The one window of the program: its controls, the wiring of their events to
// the handlers below, and the display of errors a handler lets escape.
class TFormMain : public QMainWindow, public FormMainControls {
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

    // Declared in this order, the statement objects go before their connection;
    // the connection closes when the window goes.
    dravik::SqlConnection SQLCon_Loc;
    dravik::SqlQuery IBQ_System { SQLCon_Loc };
    dravik::SqlQuery IBQ_Table { SQLCon_Loc };
    dravik::SqlQuery IBQ_Field { SQLCon_Loc };

    // The trimmed name of the last table clicked, in the system code page.
    std::string CurrentTableName;

protected:
    // Every way of closing comes here; a FormClose that fails keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList databasePresets() const;
    void wireHandlers();
    void wireConnectionHandlers();
    void wireCatalogHandlers();
    void wireEditorHandlers();
    void useConfiguredCodePage();
    // Empty when the folder cannot be used: then there are no scripts to delete.
    std::optional<dravik::PrivateFolder> scriptFolder() const;

    void addTypedEntry(QComboBox* dropDown, int key);
    QTreeWidgetItem* selectedNode() const;
    void showColumns(const std::vector<std::string>& columns);
    void replaceByNodeStatement(std::string (*statement)(std::string_view nodeText));

    std::string inCodePage(const QString& text) const;
    QString fromCodePage(std::string_view bytes) const;
    // A name of the file system, as the dialogs give it.
    static std::string fileName(const QString& name);

    // Runs a handler; an error it lets escape goes to the error display.
    // Returns whether the handler completed.
    bool runGuarded(const std::function<void()>& handler);

    template <typename... Args> auto guarded(void (TFormMain::*handler)(Args...))
    {
        return [this, handler](Args... args) { runGuarded([&] { (this->*handler)(args...); }); };
    }

    FormMainSetup setup_;
    dravik::SettingsFiles settingsFiles_;
    dravik::CodePage codePage_;
    std::unique_ptr<MemoEditor> memo_;
};
