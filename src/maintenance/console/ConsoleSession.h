#pragma once

#include "maintenance/console/BatchRun.h"
#include "maintenance/console/ConsoleWindow.h"
#include "platform/CodePage.h"

#include <QObject>
#include <QString>
#include <memory>

// What the batch runner is asked to run.
struct ConsoleRequest {
    // The launcher's full path; its folder stands for the root of drive C:.
    QString launcher;
    // The code set of the scripts' and the tools' bytes; empty: the locale's.
    QString codeSet;
    // When set, the runner records its window there at the end (the text as
    // "console-<pid>.txt", a picture as "console-<pid>.png") and quits, so
    // tests leave no window behind.
    QString recordFolder;
};

// One run of the batch runner: reads the launcher and the script it calls,
// runs their tools in a console window, and ends with a line saying
// "finished" or "failed". The window then stays open until the user closes it.
class ConsoleSession : public QObject {
    Q_OBJECT
public:
    explicit ConsoleSession(ConsoleRequest request, QObject* parent = nullptr);
    ~ConsoleSession() override;

    void start();
    ConsoleWindow& window() { return window_; }

signals:
    void ended(bool succeeded);

private:
    std::vector<dravik::BatchStep> readSteps() const;
    void end(bool succeeded);
    void record(bool succeeded);

    ConsoleRequest request_;
    ConsoleWindow window_;
    dravik::CodePage codePage_;
    std::unique_ptr<BatchRun> run_;
};
