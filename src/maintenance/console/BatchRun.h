#pragma once

#include "maintenance/BatchSteps.h"
#include "maintenance/console/OutputLines.h"
#include "platform/CodePage.h"

#include <QObject>
#include <QProcess>
#include <memory>
#include <vector>

// Runs the steps of a script one after the other, each tool started directly
// (no shell) in its folder with the runner's environment, and reports as text:
// the command line before a tool's output, the output as it comes, the exit
// status after. The first step that fails ends the run: the runner says which
// it was and, for a restore, that the database is incomplete.
class BatchRun : public QObject {
    Q_OBJECT
public:
    BatchRun(
        std::vector<dravik::BatchStep> steps, const dravik::CodePage& codePage, QObject* parent = nullptr);
    ~BatchRun() override;

    void start();

signals:
    void output(const QString& text);
    // After the last step, or the first that did not start or did not end
    // with status 0: whether every step did.
    void done(bool succeeded);

private:
    void startNext();
    void readOutput();
    void toolFinished(int exitCode, QProcess::ExitStatus status);
    void toolFailedToStart(QProcess::ProcessError error);
    void stepDone(const QString& outcome, bool succeeded);
    QString shown(const std::string& bytes) const;

    class ToolProcess;
    std::vector<dravik::BatchStep> steps_;
    const dravik::CodePage& codePage_;
    std::size_t next_ = 0;
    std::unique_ptr<ToolProcess> tool_;
    OutputLines lines_;
};
