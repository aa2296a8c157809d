/*
 * Starts the batch runner from a ConsoleStart as a detached process with standard input, output
 * and error all tied to the null device, so it never reads from or writes into this program's
 * streams.
 */
#include "app/ConsoleStarter.h"

#include <QProcess>

void startDetachedConsole(const ConsoleStart& start)
{
    QProcess runner;
    runner.setProgram(start.program);
    runner.setArguments(start.arguments);
    runner.setWorkingDirectory(start.folder);
    runner.setProcessEnvironment(start.environment);
    runner.setStandardInputFile(QProcess::nullDevice());
    runner.setStandardOutputFile(QProcess::nullDevice());
    runner.setStandardErrorFile(QProcess::nullDevice());
    runner.startDetached();
}
