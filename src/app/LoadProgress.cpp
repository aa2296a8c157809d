#include "app/LoadProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <exception>
#include <future>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kCountInterval { 100 };

// Cancel, Escape and the close box only ask the load to stop: the display
// stays, so the window is not used while the load still runs.
class ProgressDialog : public QProgressDialog {
public:
    explicit ProgressDialog(QWidget& window)
        : QProgressDialog(&window)
    {
        disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    }

    void reject() override { emit canceled(); }
};

} // namespace

LoadProgress::LoadProgress(
    QWidget& window, std::chrono::milliseconds delay, std::function<void()> interrupt, Caption caption)
    : window_(window)
    , delay_(delay)
    , interrupt_(std::move(interrupt))
    , caption_(std::move(caption))
{
}

LoadProgress::~LoadProgress() = default;

void LoadProgress::run(const std::function<void()>& load)
{
    QEventLoop waiting;
    std::exception_ptr failure;
    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    {
        const std::jthread loader([&] {
            try {
                load();
            } catch (...) {
                failure = std::current_exception();
            }
            ended.set_value();
            QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
        });
        if (end.wait_for(delay_) == std::future_status::timeout) {
            show();
            QTimer counter;
            QObject::connect(&counter, &QTimer::timeout, [this] { showCount(); });
            counter.start(kCountInterval);
            waiting.exec();
        }
    }
    dialog_.reset();
    if (cancelled_)
        throw ELoadCancelled();
    if (failure)
        std::rethrow_exception(failure);
}

void LoadProgress::report(std::uint32_t rows)
{
    rows_.store(rows, std::memory_order_relaxed);
    if (cancelled_)
        throw ELoadCancelled();
}

// The total is unknown until the last row: the bar only shows that work goes on.
void LoadProgress::show()
{
    dialog_ = std::make_unique<ProgressDialog>(window_);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), dialog_.get());
    dialog_->setCancelButton(cancelButton_);
    dialog_->setObjectName(QStringLiteral("LoadProgress"));
    dialog_->setWindowTitle(QCoreApplication::applicationName());
    dialog_->setRange(0, 0);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(0);
    showCount();
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, dialog_.get(), [this] { cancel(); });
    dialog_->show();
}

void LoadProgress::showCount()
{
    dialog_->setLabelText(caption_(rows_.load(std::memory_order_relaxed)));
}

void LoadProgress::cancel()
{
    if (cancelled_.exchange(true))
        return;
    cancelButton_->setEnabled(false);
    if (interrupt_)
        interrupt_();
}
