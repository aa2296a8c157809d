#include "app/LoadProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

LoadProgress::LoadProgress(QWidget& window, std::chrono::milliseconds delay)
    : window_(window)
    , delay_(delay)
{
    clock_.start();
}

LoadProgress::~LoadProgress() = default;

void LoadProgress::report(std::uint32_t rows)
{
    if (!dialog_) {
        if (clock_.elapsed() < delay_.count())
            return;
        show();
    }
    dialog_->setLabelText(QStringLiteral("%1 rows read").arg(rows));
    QCoreApplication::processEvents();
    if (dialog_->wasCanceled())
        throw ELoadCancelled();
}

// The total is unknown until the last row: the bar only shows that work goes on.
void LoadProgress::show()
{
    dialog_ = std::make_unique<QProgressDialog>(
        QStringLiteral("0 rows read"), QStringLiteral("Cancel"), 0, 0, &window_);
    dialog_->setObjectName(QStringLiteral("LoadProgress"));
    dialog_->setWindowTitle(QCoreApplication::applicationName());
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(0);
    dialog_->show();
}
