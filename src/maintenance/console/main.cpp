#include "maintenance/console/ConsoleSession.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QTextStream>

namespace {

// dravik-console [--code-page NAME] LAUNCHER
bool parse(const QStringList& arguments, ConsoleRequest& request)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--code-page") && i + 1 < arguments.size())
            request.codeSet = arguments[++i];
        else if (request.launcher.isEmpty())
            request.launcher = arguments[i];
        else
            return false;
    }
    return !request.launcher.isEmpty();
}

} // namespace

int main(int argc, char* argv[])
{
    // The window that starts the runner blocks these for itself; the runner
    // and its tools are ended by them as usual.
    dravik::unblockTerminationSignals();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravik"));
    ConsoleRequest request;
    request.recordFolder = qEnvironmentVariable("DRAVIK_CONSOLE_RECORD");
    if (!parse(QApplication::arguments(), request)) {
        QTextStream(stderr) << "usage: dravik-console [--code-page NAME] LAUNCHER\n";
        return 2;
    }
    ConsoleSession session(request);
    // Started from the event loop, so that a run that ends at once can quit it.
    QMetaObject::invokeMethod(&session, &ConsoleSession::start, Qt::QueuedConnection);
    return QApplication::exec();
}
