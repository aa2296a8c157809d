#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

class LoadProgress;
class QWidget;

namespace dravik {
class ClientDataSet;
class SqlConnection;
} // namespace dravik

// Every load of the window's result set (ExecSQL, Refresh) runs on a thread of
// its own while the window stays painted, with the progress display and its
// Cancel (LoadProgress). A load on a closed connection runs on the window's
// thread instead: connecting refills the tree, which no other thread may touch.
class BackgroundLoad {
public:
    BackgroundLoad(QWidget& window, dravik::ClientDataSet& results, dravik::SqlConnection& connection,
        std::chrono::milliseconds progressDelay);
    ~BackgroundLoad();
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

private:
    void run(const std::function<void()>& load);
    void report(std::uint32_t rows);

    QWidget& window_;
    dravik::ClientDataSet& results_;
    dravik::SqlConnection& connection_;
    std::chrono::milliseconds progressDelay_;
    // Set only while a load runs on its thread, before it starts and after it ended.
    LoadProgress* shown_ = nullptr;
};
