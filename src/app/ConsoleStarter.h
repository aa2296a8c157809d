#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// How the batch runner is to be started: its program and arguments, its
// folder, and its environment, which alone carries the administrator's name
// and password on to the tools.
struct ConsoleStart {
    QString program;
    QStringList arguments;
    QString folder;
    QProcessEnvironment environment;
};

// Starts the batch runner; tests replace it.
using ConsoleStarter = std::function<void(const ConsoleStart& start)>;

// Starts it detached, so that its console keeps running and stays when the
// window closes. Whether it started is not examined: the program learns
// nothing of the tools either way.
void startDetachedConsole(const ConsoleStart& start);
