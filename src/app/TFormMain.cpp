#include "TFormMain.h"

#include "ImageButton.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

TFormMain::TFormMain(FormMainSetup setup, QWidget* parent)
    : QMainWindow(parent)
    , setup_(std::move(setup))
{
    if (!setup_.showError)
        setup_.showError = [this](const QString& text) { showErrorBox(this, text); };
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Firebird1.5 Dravik"));
    setupControls(this, databasePresets());
    resize(792, 536 + MainMenu1->sizeHint().height());
    move(screen()->availableGeometry().center() - rect().center());
    wireHandlers();
}

QStringList TFormMain::databasePresets() const
{
    return { toQString(setup_.executableFolder + "demo/DEMO.FDB"),
        QStringLiteral("/var/lib/firebird/3.0/data/employee.fdb"),
        QStringLiteral("/opt/firebird/examples/empbuild/employee.fdb"),
        QStringLiteral("/var/lib/firebird/data/DATABASE.GDB"), QStringLiteral("/srv/firebird/SALES.GDB") };
}

void TFormMain::wireHandlers()
{
    connect(SpeedButton6, &ImageButton::clicked, this, guarded(&TFormMain::SpeedButton6Click));
    connect(Exit1, &QAction::triggered, this, guarded(&TFormMain::Exit1Click));
}

bool TFormMain::runGuarded(const std::function<void()>& handler)
{
    return ::runGuarded(
        handler, [this](const std::string& message) { setup_.showError(toQString(message)); });
}

QString TFormMain::toQString(const std::string& bytes) const
{
    return QString::fromStdString(bytes);
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    event->setAccepted(runGuarded([this] { FormClose(); }));
}

void TFormMain::FormClose()
{
    QCoreApplication::quit();
}

void TFormMain::SpeedButton6Click()
{
    close();
}

void TFormMain::Exit1Click()
{
    close();
}
