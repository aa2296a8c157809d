#pragma once

#include "workbench/MemoText.h"

#include <QString>

class CodePageText;
class QPlainTextEdit;

// Keeps the statement editor Memo1 and its text model together: the editor
// shows lines, the model holds the bytes (system code page, CR LF breaks).
// The model is read again from the editor only after the user changed it.
class MemoEditor {
public:
    enum class Caret { Start, End };

    // The code page is read at every use, so it may change later.
    MemoEditor(QPlainTextEdit& editor, const CodePageText& codePage);

    // The model, read again from the editor when the user changed its text.
    // EMemoCapacityError when the typed text does not fit.
    dravik::MemoText& text();

    // Shows the model's text in the editor, one step the editor's undo takes back.
    void show(Caret caret);

    // Appends a line to the model and to the editor, the caret at the end. The
    // editor's text stays as typed and the line shows as given, so a character
    // the code page cannot hold stays on the screen; one step the undo takes back.
    void appendLine(const QString& line);

private:
    QPlainTextEdit& editor_;
    const CodePageText& codePage_;
    dravik::MemoText memo_;
    // The editor's text as show() left it.
    QString shown_;
};
