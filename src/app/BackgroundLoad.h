#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

class LoadProgress;
class QString;
class QWidget;

namespace dravik {
class ClientDataSet;
class SqlConnection;
} // namespace dravik

// Every long piece of work on the window's connection runs on a thread of its
// own while the window stays painted, with the progress display and its Cancel
// (LoadProgress): each load of the window's result set (ExecSQL, Refresh), and
// a statement that returns no rows.
class BackgroundLoad {
public:
    BackgroundLoad(QWidget& window, dravik::ClientDataSet& results, dravik::SqlConnection& connection,
        std::chrono::milliseconds progressDelay);
    ~BackgroundLoad();
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

    // Runs a statement that returns no rows; returns once it has ended,
    // passing on what it threw. After Cancel it throws ELoadCancelled; the
    // statement's own transaction is then rolled back, unless it had committed.
    void execute(const std::function<void()>& statement);

    // Whether work runs on the load thread now: the connection is the load's.
    bool running() const noexcept { return shown_ != nullptr; }

private:
    // The one place where work reaches the load thread: the connection opens
    // first, here on the window's thread, since connecting refills the tree,
    // which no other thread may touch; a failure to connect throws here.
    void runConnected(const std::function<void()>& work, std::function<QString(std::uint32_t)> caption);
    void report(std::uint32_t rows);

    QWidget& window_;
    dravik::ClientDataSet& results_;
    dravik::SqlConnection& connection_;
    std::chrono::milliseconds progressDelay_;
    // Set only while work runs on the load thread, before it starts and after it ended.
    LoadProgress* shown_ = nullptr;
};
