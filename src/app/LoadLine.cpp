/*
 * A framed label with a Cancel button that reports a load. showRunning, showWaitNotice,
 * showStopped and hideLine switch the line between its states. setRunning keeps the Esc shortcut,
 * Cancel's visibility and the wait-notice flag in step with running_. Cancel and Esc both emit
 * cancelPressed.
 */
#include "app/LoadLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace {

const QString kWaitNotice = QStringLiteral(" - wait until the rows have loaded, or Cancel");

} // namespace

LoadLine::LoadLine(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("LoadLine"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 1, 2, 1);
    text = new QLabel(this);
    text->setObjectName(QStringLiteral("LoadLineText"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("LoadLineCancel"));
    cancelButton->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(text, 1);
    layout->addWidget(cancelButton);
    // The shortcut belongs to the top-level window with WindowShortcut context, so Esc works
    // wherever focus lies in that window. It stays disabled until a load runs. parent must not be
    // null.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), parent->window(), nullptr, nullptr, Qt::WindowShortcut);
    escape_->setEnabled(false);
    connect(cancelButton, &QPushButton::clicked, this, &LoadLine::cancelPressed);
    connect(escape_, &QShortcut::activated, this, &LoadLine::cancelPressed);
    hide();
}

void LoadLine::setRunning(bool running)
{
    running_ = running;
    escape_->setEnabled(running);
    cancelButton->setVisible(running);
    // The notice is dropped when running stops, so the next load's captions start without it.
    if (!running)
        waitNotice_ = false;
}

void LoadLine::showRunning(const QString& caption)
{
    // Cancel is re-enabled only on entering the running state, so a Cancel disabled by
    // showCancelling stays disabled through later count updates.
    if (!running_) {
        setRunning(true);
        cancelButton->setEnabled(true);
    }
    // While the notice is set, each new caption C shows as C followed by the notice.
    text->setText(caption + (waitNotice_ ? kWaitNotice : QString()));
    show();
}

void LoadLine::showCancelling()
{
    cancelButton->setEnabled(false);
}

void LoadLine::showWaitNotice()
{
    waitNotice_ = true;
    // The endsWith check keeps a second refused action from adding the notice twice.
    if (!text->text().endsWith(kWaitNotice))
        text->setText(text->text() + kWaitNotice);
    show();
}

void LoadLine::showStopped(const QString& message)
{
    // Esc is disabled and Cancel hidden, but the line stays visible with the message.
    setRunning(false);
    text->setText(message);
    show();
}

void LoadLine::hideLine()
{
    setRunning(false);
    text->clear();
    hide();
}
