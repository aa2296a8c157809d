#include "app/TFormMain.h"

#include "app/CodePageText.h"
#include "app/DropDownItems.h"
#include "app/ImageButton.h"
#include "app/MemoEditor.h"
#include "settings/Options.h"
#include "settings/ShutDown.h"
#include "settings/StartUp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <unistd.h>

TFormMain::TFormMain(FormMainSetup setup, QWidget* parent)
    : QMainWindow(parent)
    , setup_(std::move(setup))
    , settingsFiles_(setup_.executableFolder)
    , codePage_(dravik::CodePage::system({}))
{
    if (!setup_.showError)
        setup_.showError = [this](const QString& text) { showErrorBox(this, text); };
    if (!setup_.showMessage)
        setup_.showMessage = [this](const QString& text) { showPlainBox(this, text); };
    if (!setup_.askFileName)
        setup_.askFileName = askInModalDialog;
    runGuarded([this] { useConfiguredCodePage(); });
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Firebird1.5 Dravik"));
    setupControls(this, databasePresets());
    resize(792, 536 + MainMenu1->sizeHint().height());
    move(screen()->availableGeometry().center() - rect().center());
    memo_ = std::make_unique<MemoEditor>(*Memo1, codePage_);
    wireHandlers();
    runGuarded([this] { FormCreate(); });
}

TFormMain::~TFormMain() = default;

// "CodePage" in section "Options" names the code page of the program's texts;
// without it the locale's holds.
void TFormMain::useConfiguredCodePage()
{
    codePage_ = dravik::CodePage::system(dravik::readOptions(settingsFiles_).codePage);
}

QStringList TFormMain::databasePresets() const
{
    return { toQString(codePage_, setup_.executableFolder + "demo/DEMO.FDB"),
        QStringLiteral("/var/lib/firebird/3.0/data/employee.fdb"),
        QStringLiteral("/opt/firebird/examples/empbuild/employee.fdb"),
        QStringLiteral("/var/lib/firebird/data/DATABASE.GDB"), QStringLiteral("/srv/firebird/SALES.GDB") };
}

void TFormMain::wireHandlers()
{
    connect(SpeedButton6, &ImageButton::clicked, this, guarded(&TFormMain::SpeedButton6Click));
    connect(Exit1, &QAction::triggered, this, guarded(&TFormMain::Exit1Click));
    wireConnectionHandlers();
    wireCatalogHandlers();
    wireEditorHandlers();
}

std::string TFormMain::inCodePage(const QString& text) const
{
    return toBytes(codePage_, text);
}

QString TFormMain::fromCodePage(std::string_view bytes) const
{
    return toQString(codePage_, bytes);
}

std::string TFormMain::fileName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

bool TFormMain::runGuarded(const std::function<void()>& handler)
{
    return ::runGuarded(
        handler, [this](const std::string& message) { setup_.showError(toQString(codePage_, message)); });
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    event->setAccepted(runGuarded([this] { FormClose(); }));
}

void TFormMain::FormCreate()
{
    dravik::runStartUp(settingsFiles_,
        {
            [this](std::vector<std::string> items) { replaceItems(ComboBox1, toQStrings(codePage_, items)); },
            [this](std::vector<std::string> items) { replaceItems(ComboBox2, toQStrings(codePage_, items)); },
            [this](std::string text) { ComboBox1->setEditText(toQString(codePage_, text)); },
            [this](std::string text) { ComboBox2->setEditText(toQString(codePage_, text)); },
        });
}

void TFormMain::FormClose()
{
    const dravik::ConnectionBarContents bar {
        toBytes(codePage_, ComboBox1->currentText()),
        toBytes(codePage_, ComboBox2->currentText()),
        toByteStrings(codePage_, itemsOf(ComboBox1)),
        toByteStrings(codePage_, itemsOf(ComboBox2)),
    };
    const std::optional<dravik::PrivateFolder> scripts = scriptFolder();
    dravik::runShutDown(settingsFiles_, bar, scripts ? &*scripts : nullptr);
    QCoreApplication::quit();
}

std::optional<dravik::PrivateFolder> TFormMain::scriptFolder() const
{
    try {
        return dravik::PrivateFolder(setup_.privateFolder, ::geteuid());
    } catch (const dravik::EPrivateFolderError&) {
        return std::nullopt;
    }
}

void TFormMain::SpeedButton6Click()
{
    close();
}

void TFormMain::Exit1Click()
{
    close();
}
