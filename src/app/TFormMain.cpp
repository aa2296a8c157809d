#include "app/TFormMain.h"

#include "app/CatalogPane.h"
#include "app/ConditionBar.h"
#include "app/ConnectionBar.h"
#include "app/MaintenanceCommands.h"
#include "app/RadioGroup.h"
#include "app/StatementEditorPane.h"
#include "app/StatementRunner.h"
#include "app/UnsavedClose.h"
#include "connection/firebird/FirebirdLockFolder.h"
#include "maintenance/ScriptNames.h"
#include "platform/LeadBytes.h"
#include "settings/Options.h"
#include "settings/ShutDown.h"
#include "widgets/ResultGrid.h"
#include "widgets/TRecordNavigator.h"
#include "workbench/StoreLimit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <unistd.h>

TFormMain::TFormMain(FormMainSetup setup, QWidget* parent)
    : QMainWindow(parent)
    , setup_(std::move(setup))
    , folders_(dravik::ProgramFolders::choose(setup_.executableFolder))
    , settingsFiles_(folders_.settings)
    , text_(dravik::CodePage::system({}))
    , reportHandOff_(folders_, setup_.reportLibrary)
{
    if (!setup_.showError)
        setup_.showError = [this](const QString& text) { showErrorBox(this, text); };
    if (!setup_.showMessage)
        setup_.showMessage = [this](const QString& text) { showPlainBox(this, text); };
    if (!setup_.showFailure)
        setup_.showFailure
            = [this](const QString& text, const QString& detail) { showFailureBox(this, text, detail); };
    if (!setup_.showWarning)
        setup_.showWarning = [this](const QString& text) { showWarningBox(this, text); };
    if (!setup_.askYesNo)
        setup_.askYesNo = [this](const QString& question) { return askInQuestionBox(this, question); };
    if (!setup_.askFileName)
        setup_.askFileName = askInModalDialog;
    useFirebirdLockFolder();
    if (!setup_.startConsole)
        setup_.startConsole = startDetachedConsole;
    runGuarded([this] { useConfiguredOptions(); });
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Firebird1.5 Dravik"));
    buildFrame(this);
    buildConcerns();
    dockRegions(catalogPane->TreeView1, statementEditor->Memo1);
    setFocusOrder();
    connectionBar->ComboBox1->setFocus();
    resize(792, 536 + MainMenu1->sizeHint().height());
    move(screen()->availableGeometry().center() - rect().center());
    wireHandlers();
    runGuarded([this] { FormCreate(); });
}

// The result set goes before the controls: the bar and the grid let go of it first.
TFormMain::~TFormMain()
{
    DBNavigator1->setDataSet(nullptr);
    DBGrid1->setDataSet(nullptr, nullptr);
}

// The embedded engine reads its lock folder at the client's first call, so it
// is chosen before any connection. Without a usable private folder the engine
// keeps its own; a server needs none.
void TFormMain::useFirebirdLockFolder()
{
    try {
        dravik::usePrivateFirebirdLockFolder(setup_.privateFolder);
    } catch (const dravik::EPrivateFolderError&) {
    }
}

// Section "Options": "LoadMemoryLimit" caps the memory of a result's rows
// (without it, half the machine's memory); "CodePage" names the code page of
// the program's texts (without it the locale's holds), whose double-byte
// characters rule how names match without regard to case throughout the
// program. The limit comes first: an unknown code page throws.
void TFormMain::useConfiguredOptions()
{
    const dravik::Options options = dravik::readOptions(settingsFiles_);
    const std::size_t megabytes = options.loadMemoryLimitMB;
    ClientDataSet1.setStoreLimit(megabytes != 0 ? megabytes << 20 : dravik::defaultStoreLimit());
    dravik::CodePage codePage = dravik::CodePage::system(options.codePage);
    dravik::LeadBytes::setSystem(codePage.leadBytes());
    text_.setCodePage(std::move(codePage));
}

QStringList TFormMain::databasePresets() const
{
    return { text_.fileNameToQString(setup_.executableFolder + "demo/DEMO.FDB"),
        QStringLiteral("/var/lib/firebird/3.0/data/employee.fdb"),
        QStringLiteral("/opt/firebird/examples/empbuild/employee.fdb"),
        QStringLiteral("/var/lib/firebird/data/DATABASE.GDB"), QStringLiteral("/srv/firebird/SALES.GDB") };
}

void TFormMain::buildConcerns()
{
    connectionBar = new ConnectionBar(*Panel1, *this, databasePresets(), SQLCon_Loc, settingsFiles_, text_,
        unheld_, adminPasswords_, setup_.askFileName);
    statementEditor = new StatementEditorPane(*Panel6, *this, text_, unheld_, setup_.askFileName);
    conditionBar = new ConditionBar(*Panel7, *this, *statementEditor, text_, setup_.showMessage);
    catalogPane = new CatalogPane(*centralWidget(), SQLCon_Loc, { IBQ_System, IBQ_Table, IBQ_Field },
        *statementEditor, *conditionBar, text_);
    maintenance = new MaintenanceCommands(*this, SQLCon_Loc, *connectionBar, adminPasswords_, text_,
        setup_.privateFolder, setup_.askFileName, setup_.startConsole);
    ClientDataSet1.setProvider(&DataSetProvider1);
    writeBack_.emplace(ClientDataSet1, text_, setup_.showWarning, setup_.askYesNo,
        [this] { return DBGrid1->hasTypedInput(); });
    backgroundLoad_.emplace(*LoadLine1, ClientDataSet1, SQLCon_Loc, text_, setup_.loadProgressDelay);
    statementRunner = new StatementRunner(*this, *statementEditor, IBQuery1, ClientDataSet1, *backgroundLoad_,
        text_, unheld_, setup_.showFailure);
}

// Tab moves through the connection bar, the work area (editor, grid, condition
// bar) and then the tree; the image buttons take no focus.
void TFormMain::setFocusOrder()
{
    const ConnectionBar& bar = *connectionBar;
    const ConditionBar& conditions = *conditionBar;
    const QList<QWidget*> order { bar.ComboBox1, bar.ComboBox2, bar.RadioGroup2->button(0),
        bar.RadioGroup2->button(1), statementEditor->Memo1, DBGrid1, conditions.ComboField,
        conditions.ComboEqual, conditions.Edit2, conditions.RadioGroup1->button(0),
        conditions.RadioGroup1->button(1), catalogPane->TreeView1 };
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

// While a load runs the window stays usable for looking: the handlers that
// would use the connection or change rows are wrapped by whenIdle instead.
bool TFormMain::runGuarded(const std::function<void()>& handler)
{
    return ::runGuarded(
        handler, [this](const std::string& message) { setup_.showError(text_.toQString(message)); });
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    if (!backgroundLoad_->mayStart()
        || (!unattended_
            && (!writeBack_->mayDiscardChanges()
                || !connectionBar->serverAddressMayGoOut(UnheldUse::ServerAddressSetting)))) {
        event->ignore();
        return;
    }
    event->setAccepted(runGuarded([this] { FormClose(); }));
}

void TFormMain::FormCreate()
{
    connectionBar->readSettings();
}

void TFormMain::FormClose()
{
    const std::optional<dravik::PrivateFolder> scripts = scriptFolder();
    // The window passes the maintenance layer's script names on: the settings
    // layer below knows nothing of maintenance.
    const dravik::LeftoverFiles leftovers { scripts ? &*scripts : nullptr, dravik::kLeftoverScripts };
    const auto save = [&] {
        folders_.prepare();
        dravik::runShutDown(
            settingsFiles_, connectionBar->contents(), leftovers, connectionBar->historyAtStart());
    };
    const auto offer = [this](const QString& why) { return unattended_ || offerCloseWithoutSaving(this, why); };
    if (!savedOrClosingWithout(save, offer, text_))
        throw dravik::SilentAbort();
    // Closing without the settings still takes the scripts away.
    dravik::removeLeftoverFiles(leftovers);
    QCoreApplication::quit();
}

void TFormMain::closeUnattended()
{
    unattended_ = true;
    if (backgroundLoad_->running()) {
        // Nobody waits for the rows: stop the load and close once it has ended.
        backgroundLoad_->cancel();
        QTimer::singleShot(std::chrono::milliseconds(50), this, &TFormMain::closeUnattended);
        return;
    }
    close();
}

std::optional<dravik::PrivateFolder> TFormMain::scriptFolder() const
{
    try {
        return dravik::PrivateFolder(setup_.privateFolder, ::geteuid());
    } catch (const dravik::EPrivateFolderError&) {
        return std::nullopt;
    }
}
