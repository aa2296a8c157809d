#include "app/MemoEditor.h"

#include "app/CodePageText.h"

#include <QPlainTextEdit>
#include <QTextCursor>

MemoEditor::MemoEditor(QPlainTextEdit& editor, const CodePageText& codePage)
    : editor_(editor)
    , codePage_(codePage)
{
}

dravik::MemoText& MemoEditor::text()
{
    // toPlainText gives every block and line separator as "\n".
    QString current = editor_.toPlainText();
    if (current != shown_) {
        QString crLf = current;
        crLf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        memo_.setText(codePage_.toBytes(crLf));
        shown_ = std::move(current);
    }
    return memo_;
}

void MemoEditor::show(Caret caret)
{
    QString text = codePage_.toQString(memo_.text());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Through a cursor, in one edit block: the replacement is one step that
    // Ctrl+Z takes back, where setPlainText would forget the undo history.
    QTextCursor cursor(editor_.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    shown_ = editor_.toPlainText();
    editor_.moveCursor(caret == Caret::End ? QTextCursor::End : QTextCursor::Start);
}

void MemoEditor::appendLine(const QString& line)
{
    dravik::MemoText& memo = text();
    QString addition = QString::fromStdString(dravik::lineAddition(memo.text(), line.toStdString()));
    memo.appendLine(codePage_.toBytes(line));
    addition.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor cursor(editor_.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(addition);
    shown_ = editor_.toPlainText();
    editor_.moveCursor(QTextCursor::End);
}
