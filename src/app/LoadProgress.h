#pragma once

#include "platform/Error.h"

#include <QPointer>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QProgressDialog;
class QPushButton;
class QWidget;

// The user pressed Cancel while rows were loading or a statement ran. Not a
// failure: nothing is reported.
class ELoadCancelled : public dravik::SilentAbort {
public:
    const char* what() const noexcept override { return "load cancelled"; }
};

// A long load or statement in the window. The work runs on a thread of its own
// while this thread keeps the window painted; once `delay` has passed, a
// window-modal display shows its caption (for a load, the rows read so far)
// with a Cancel button. Cancel stops the
// load at its next batch of rows and calls `interrupt`, which asks the server
// to stop a call in progress; the display stays until the load has ended.
class LoadProgress {
public:
    // The display's text from the rows reported so far.
    using Caption = std::function<QString(std::uint32_t rows)>;

    LoadProgress(
        QWidget& window, std::chrono::milliseconds delay, std::function<void()> interrupt, Caption caption);
    ~LoadProgress();
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    // Returns once `load` has ended, passing on what it threw; after Cancel it
    // throws ELoadCancelled, whatever the load did.
    void run(const std::function<void()>& load);

    // Called by the load between batches of rows, on the load's thread.
    // Throws ELoadCancelled after Cancel, which stops the load there.
    void report(std::uint32_t rows);

private:
    void show();
    void cancel();
    void showCount();

    QWidget& window_;
    std::chrono::milliseconds delay_;
    std::function<void()> interrupt_;
    Caption caption_;
    std::atomic<std::uint32_t> rows_ { 0 };
    std::atomic<bool> cancelled_ { false };
    std::unique_ptr<QProgressDialog> dialog_;
    QPointer<QPushButton> cancelButton_;
};
