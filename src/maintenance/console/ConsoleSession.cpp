/*
 * Drives one run of the batch runner. The constructor sets the window title and the code page.
 * start shows the window and builds a BatchRun from the launcher's steps, whose output signal
 * feeds the window and whose done signal calls end. end writes the closing line and emits ended;
 * when a record folder is set, it also saves the window and quits the application.
 */
#include "maintenance/console/ConsoleSession.h"

#include "maintenance/ToolsFolder.h"
#include "platform/PrivateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>
#include <cstdlib>
#include <unistd.h>

namespace {

QString titleFor(const QString& launcher)
{
    // Example: launcher "/tmp/drive/go.bat" gives the title "C:\go.bat - Dravik".
    return QStringLiteral("C:\\") + QFileInfo(launcher).fileName() + QStringLiteral(" - Dravik");
}

dravik::CodePage codePageNamed(const QString& codeSet)
{
    try {
        // An unknown code set name falls back to an empty name, the same as asking for the
        // locale's code set.
        return dravik::CodePage::system(codeSet.toStdString());
    } catch (const dravik::ECodePageError&) {
        // Still show what runs; the tools get their bytes all the same.
        return dravik::CodePage::system({});
    }
}

} // namespace

ConsoleSession::ConsoleSession(ConsoleRequest request, QObject* parent)
    : QObject(parent)
    , request_(std::move(request))
    , window_(titleFor(request_.launcher))
    , codePage_(codePageNamed(request_.codeSet))
{
}

ConsoleSession::~ConsoleSession() = default;

void ConsoleSession::start()
{
    window_.show();
    try {
        // Reading the steps may throw; the message is shown in the window and the run ends as
        // failed with no tool started.
        run_ = std::make_unique<BatchRun>(readSteps(), codePage_);
    } catch (const std::exception& e) {
        window_.append(QString::fromStdString(codePage_.toUtf8(e.what())) + QLatin1Char('\n'));
        end(false);
        return;
    }
    connect(run_.get(), &BatchRun::output, &window_, &ConsoleWindow::append);
    connect(run_.get(), &BatchRun::done, this, &ConsoleSession::end);
    run_->start();
}

std::vector<dravik::BatchStep> ConsoleSession::readSteps() const
{
    const QFileInfo launcher(request_.launcher);
    // The launcher's folder is drive C:, opened as a private folder of the effective user; the
    // script name is rebuilt as "c:\" plus the launcher's file name.
    const dravik::PrivateFolder drive(QFile::encodeName(launcher.absolutePath()).toStdString(), ::geteuid());
    // An unset PATH counts as empty, which leaves only the two fixed tool folders to search.
    const char* path = std::getenv("PATH");
    return dravik::readBatchSteps(drive, "c:\\" + QFile::encodeName(launcher.fileName()).toStdString(),
        dravik::findToolsFolder(path ? path : ""));
}

void ConsoleSession::end(bool succeeded)
{
    window_.append(succeeded ? QStringLiteral("finished\n") : QStringLiteral("failed\n"));
    emit ended(succeeded);
    // Without a record folder the application keeps running, so the window stays open until the
    // user closes it.
    if (!request_.recordFolder.isEmpty())
        record(succeeded);
}

void ConsoleSession::record(bool succeeded)
{
    const QDir folder(request_.recordFolder);
    const QString name = QStringLiteral("console-%1").arg(QCoreApplication::applicationPid());
    window_.grab().save(folder.filePath(name + QStringLiteral(".png")));
    // The text comes last and whole: a test that sees it may read everything.
    QSaveFile text(folder.filePath(name + QStringLiteral(".txt")));
    if (text.open(QIODevice::WriteOnly)) {
        text.write((window_.windowTitle() + QLatin1Char('\n') + window_.text()).toUtf8());
        text.commit();
    }
    // Exit status 0 on success and 1 on failure, so whoever started the runner can read the
    // outcome.
    QCoreApplication::exit(succeeded ? 0 : 1);
}
