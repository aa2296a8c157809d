// The window's handlers under their own names, and the wiring of each
// control's event to its handler through the error guard.

#include "app/TFormMain.h"

#include "app/CatalogPane.h"
#include "app/ConditionBar.h"
#include "app/ConnectionBar.h"
#include "app/ImageButton.h"
#include "app/KeyDownFilter.h"
#include "app/MaintenanceCommands.h"
#include "app/StatementEditorPane.h"
#include "app/StatementRunner.h"
#include "widgets/ResultGrid.h"
#include "widgets/TRecordNavigator.h"
#include "workbench/ConditionBuilder.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTreeWidget>

void TFormMain::wireHandlers()
{
    connect(SpeedButton6, &ImageButton::clicked, this, guarded(&TFormMain::SpeedButton6Click));
    connect(Exit1, &QAction::triggered, this, guarded(&TFormMain::Exit1Click));
    // The bar's buttons have no handler of the window; their errors still go to its display.
    DBNavigator1->setErrorGuard([this](const std::function<void()>& action) { runGuarded(action); });
    DBNavigator1->setDataSet(&ClientDataSet1);
    // The grid has no handler of the window either.
    DBGrid1->setErrorGuard([this](const std::function<void()>& action) { runGuarded(action); });
    DBGrid1->setDataSet(&ClientDataSet1, &text_.codePage());
    DBGrid1->setValueCheck(
        [this](const QString& value) { return unheld_.mayGoOut(value, UnheldUse::FieldValue); });
    wireConnectionHandlers();
    wireCatalogHandlers();
    wireEditorHandlers();
    wireRunHandlers();
    // Not guarded: an error reaches whoever posted or deleted, which then stops.
    ClientDataSet1.setAfterPost([this](dravik::ClientDataSet& set) { ClientDataSet1AfterPost(set); });
    ClientDataSet1.setAfterDelete([this](dravik::ClientDataSet& set) { ClientDataSet1AfterDelete(set); });
    wireMaintenanceHandlers();
    connect(SpeedButton5, &ImageButton::clicked, this, whenIdle(&TFormMain::SpeedButton5Click));
}

void TFormMain::wireConnectionHandlers()
{
    connect(SpeedButton2, &ImageButton::clicked, this, whenIdle(&TFormMain::SpeedButton2Click));
    connect(connectionBar->SpeedButton1, &ImageButton::clicked, this, whenIdle(&TFormMain::SpeedButton1Click));
    connect(DisConnect1, &QAction::triggered, this, whenIdle(&TFormMain::DisConnect1Click));
    // Qt's editable drop-down would select the item equal to the text on Enter;
    // the history rule leaves none selected, and nothing else uses the key.
    const QList<int> enter { Qt::Key_Return, Qt::Key_Enter };
    KeyDownFilter::install(connectionBar->ComboBox1, whenIdle(&TFormMain::ComboBox1KeyDown), enter);
    KeyDownFilter::install(connectionBar->ComboBox2, whenIdle(&TFormMain::ComboBox2KeyDown), enter);
    SQLCon_Loc.setAfterConnect([this] { SQLCon_LocAfterConnect(); });
}

void TFormMain::wireCatalogHandlers()
{
    connect(catalogPane->TreeView1, &QTreeWidget::itemClicked, this, whenIdle(&TFormMain::TreeView1Click));
    KeyDownFilter::install(catalogPane->TreeView1, whenIdle(&TFormMain::TreeView1KeyDown));
}

void TFormMain::wireEditorHandlers()
{
    const ConditionBar& conditions = *conditionBar;
    connect(conditions.SpeedButton4, &ImageButton::clicked, this, guarded(&TFormMain::SpeedButton4Click));
    // Typing and picking from the list both change the edit text.
    connect(conditions.ComboEqual, &QComboBox::editTextChanged, this, guarded(&TFormMain::ComboEqualChange));
    connect(conditions.N1001, &QAction::triggered, this, guarded(&TFormMain::N1001Click));
    connect(conditions.Delete1, &QAction::triggered, this, guarded(&TFormMain::Delete1Click));
    connect(statementEditor->Saveas1, &QAction::triggered, this, guarded(&TFormMain::Saveas1Click));
    connect(statementEditor->LoadFrom1, &QAction::triggered, this, guarded(&TFormMain::LoadFrom1Click));
    connect(statementEditor->Clear1, &QAction::triggered, this, guarded(&TFormMain::Clear1Click));
}

// The keys of SQL tools press the button, so the run is the button's in every way.
void TFormMain::wireRunHandlers()
{
    connect(SpeedButton3, &ImageButton::clicked, this, whenIdle(&TFormMain::SpeedButton3Click));
    const QKeySequence runKeys[] { QKeySequence(Qt::CTRL | Qt::Key_Return),
        QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::Key_F9) };
    for (const QKeySequence& keys : runKeys) {
        auto* shortcut = new QShortcut(keys, statementEditor->Memo1);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, SpeedButton3, &ImageButton::click);
    }
}

void TFormMain::wireMaintenanceHandlers()
{
    connect(Fix1, &QAction::triggered, this, whenIdle(&TFormMain::Fix1Click));
    connect(Backup1, &QAction::triggered, this, whenIdle(&TFormMain::Backup1Click));
    connect(Restore1, &QAction::triggered, this, whenIdle(&TFormMain::Restore1Click));
}

void TFormMain::SpeedButton6Click()
{
    close();
}

void TFormMain::Exit1Click()
{
    close();
}

void TFormMain::SpeedButton2Click()
{
    connectionBar->openDatabase();
}

void TFormMain::SpeedButton1Click()
{
    connectionBar->browseForDatabase();
}

void TFormMain::DisConnect1Click()
{
    SQLCon_Loc.close();
    catalogPane->clear();
    statementEditor->clear();
}

void TFormMain::ComboBox1KeyDown(int key)
{
    connectionBar->addTypedEntry(connectionBar->ComboBox1, key);
}

void TFormMain::ComboBox2KeyDown(int key)
{
    connectionBar->addTypedEntry(connectionBar->ComboBox2, key);
}

void TFormMain::SQLCon_LocAfterConnect()
{
    catalogPane->showTables();
}

void TFormMain::TreeView1Click()
{
    catalogPane->openSelectedTable();
}

// The key-down event comes before the tree moves its selection. The action is
// queued behind the key so that it describes the node the key moves to, the
// one shown selected, rather than the node the key moved away from.
void TFormMain::TreeView1KeyDown(int key)
{
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        QMetaObject::invokeMethod(this, whenIdle(&TFormMain::TreeView1Click), Qt::QueuedConnection);
}

void TFormMain::SpeedButton4Click()
{
    conditionBar->addCondition();
}

void TFormMain::ComboEqualChange()
{
    conditionBar->operatorChanged();
}

void TFormMain::N1001Click()
{
    statementEditor->replaceByStatementAbout(catalogPane->selectedTableReference(), &dravik::firstRowsStatement);
}

void TFormMain::Delete1Click()
{
    statementEditor->replaceByStatementAbout(catalogPane->selectedTableReference(), &dravik::deleteAllStatement);
}

void TFormMain::SpeedButton3Click()
{
    // Only a statement closes the result set; then its pending changes would go.
    if (!statementEditor->text().text().empty() && !writeBack_->mayDiscardChanges())
        return;
    statementRunner->run();
}

void TFormMain::Saveas1Click()
{
    statementEditor->saveAs();
}

void TFormMain::LoadFrom1Click()
{
    statementEditor->loadFrom();
}

void TFormMain::Clear1Click()
{
    statementEditor->clear();
}

void TFormMain::Fix1Click()
{
    maintenance->fixDatabase();
}

void TFormMain::Backup1Click()
{
    maintenance->backUp();
}

void TFormMain::Restore1Click()
{
    maintenance->restore();
}

void TFormMain::SpeedButton5Click()
{
    reportHandOff_.print(ClientDataSet1, catalogPane->CurrentTableName, text_.codePage());
}

void TFormMain::ClientDataSet1AfterPost(dravik::ClientDataSet& /*DataSet*/)
{
    writeBack_->apply();
}

void TFormMain::ClientDataSet1AfterDelete(dravik::ClientDataSet& /*DataSet*/)
{
    writeBack_->apply();
}
