/*
 * Builds the console as one read-only plain text edit that fills the window without margins.
 * append inserts at the document's end and then scrolls to the bottom; text returns everything
 * shown so far.
 */
#include "maintenance/console/ConsoleWindow.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

ConsoleWindow::ConsoleWindow(const QString& title, QWidget* parent)
    : QWidget(parent)
    , output_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("Console"));
    setWindowTitle(title);
    output_->setObjectName(QStringLiteral("Output"));
    output_->setReadOnly(true);
    // Without wrapping, each tool line stays on one screen line, aligned in the fixed-width font.
    output_->setLineWrapMode(QPlainTextEdit::NoWrap);
    output_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(output_);
    resize(720, 420);
}

void ConsoleWindow::append(const QString& text)
{
    // A separate cursor inserts at the end whatever the user has clicked or selected in the view.
    QTextCursor end(output_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    output_->verticalScrollBar()->setValue(output_->verticalScrollBar()->maximum());
}

QString ConsoleWindow::text() const
{
    return output_->toPlainText();
}
