#pragma once

#include "workbench/DataSetObserver.h"

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>

class CodePageText;
class LoadLine;
class LoadProgress;
class QString;

namespace dravik {
class ClientDataSet;
class SqlConnection;
} // namespace dravik

// Every long piece of work on the window's connection runs on a thread of its
// own while the window stays usable for looking, with the load line and its
// Cancel (LoadProgress): each load of the window's result set (ExecSQL,
// Refresh), and a statement that returns no rows. The rows of a load join the
// grid as they arrive, taken at most every 100 ms (every 250 ms after the
// first second). Once a load has ended early, the line says so until the
// next one.
class BackgroundLoad : private dravik::DataSetObserver {
public:
    BackgroundLoad(LoadLine& line, dravik::ClientDataSet& results, dravik::SqlConnection& connection,
        const CodePageText& text, std::chrono::milliseconds progressDelay);
    ~BackgroundLoad();
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

    // Runs a statement that returns no rows; returns once it has ended,
    // passing on what it threw. After Cancel it throws ELoadCancelled; the
    // statement's own transaction is then rolled back, unless it had committed.
    void execute(const std::function<void()>& statement);
    // The result set's load runner: returns once `load` has ended.
    void run(const std::function<void()>& load);

    // For an action that must wait for the load: false, with a word in the
    // line, while one runs.
    bool mayStart();

    // Stops the work that runs, as the line's Cancel does.
    void cancel();

    // On the load thread: rows wait to be taken.
    void rowsArrived();

    // Whether work runs on the load thread now: the connection is the load's.
    bool running() const noexcept { return shown_ != nullptr; }

private:
    // The one place where work reaches the load thread: the connection opens
    // first, here on the window's thread, since connecting refills the tree,
    // which no other thread may touch; a failure to connect throws here.
    void runConnected(const std::function<void()>& work, std::function<QString(std::uint32_t)> caption);
    void report(std::uint32_t rows);
    void takeRows();
    void loadingChanged() override;
    void dataSetClosed() override;

    LoadLine& line_;
    dravik::ClientDataSet& results_;
    dravik::SqlConnection& connection_;
    const CodePageText& text_;
    std::chrono::milliseconds progressDelay_;
    // Set only while work runs on the load thread, before it starts and after it ended.
    LoadProgress* shown_ = nullptr;
    QTimer taking_; // the next take of arrived rows
    QElapsedTimer sinceTaken_;
    QElapsedTimer sinceStarted_; // of the work on the load thread
};
