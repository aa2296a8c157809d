#pragma once

#include <QElapsedTimer>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>

class QProgressDialog;
class QWidget;

// The user pressed Cancel while rows were loading. Not a failure: nothing is
// reported.
class ELoadCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "load cancelled"; }
};

// What a long load shows: once `delay` has passed, a window-modal display of
// the rows read so far with a Cancel button, and the window stays painted.
// Told the row count between batches of rows; after Cancel it throws
// ELoadCancelled, which stops the load there.
class LoadProgress {
public:
    LoadProgress(QWidget& window, std::chrono::milliseconds delay);
    ~LoadProgress();
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    void report(std::uint32_t rows);

private:
    void show();

    QWidget& window_;
    std::chrono::milliseconds delay_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};
