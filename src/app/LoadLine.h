#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QShortcut;

// The line under the grid that tells of a load: while the rows arrive, how
// many were read, with Cancel (Esc does the same); afterwards, when the load
// stopped early, that the result is partial and why. Hidden otherwise, so the
// grid takes its room.
class LoadLine : public QFrame {
    Q_OBJECT
public:
    explicit LoadLine(QWidget* parent);

    void showRunning(const QString& caption);
    // Cancel pressed: the count stays until the load has ended.
    void showCancelling();
    // A refused action while a load runs: the line says what to do.
    void showWaitNotice();
    void showStopped(const QString& text);
    void hideLine();

    bool running() const { return running_; }

    QLabel* text = nullptr;
    QPushButton* cancelButton = nullptr;

signals:
    void cancelPressed();

private:
    void setRunning(bool running);

    QShortcut* escape_ = nullptr;
    bool running_ = false;
    bool waitNotice_ = false;
};
