#pragma once

#include <QWidget>

class QPlainTextEdit;

// The batch runner's console: one monospace, scrolling, read-only text that
// grows at its end and keeps its last line in view.
class ConsoleWindow : public QWidget {
    Q_OBJECT
public:
    explicit ConsoleWindow(const QString& title, QWidget* parent = nullptr);

    // Adds text at the end, as it comes; lines end with "\n".
    void append(const QString& text);
    QString text() const;

private:
    QPlainTextEdit* output_;
};
