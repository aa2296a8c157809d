#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class CodePageText;
class QWidget;

// Where a text goes out in the code page.
enum class UnheldUse {
    StatementFile, // "Save As"
    Statement, // "ExecSQL" sends it to the server
    ServerAddressHistory, // Enter adds it to the server address history
    ServerAddressSetting, // the close writes it to "host"
    ServerAddressScript, // a maintenance command writes it into its script
    ServerAddressConnect, // "Connect" hands it to the client library
    FieldValue, // the grid puts it into a field of the result, which the write-back sends
};

// Asks a question that OK or Cancel answers; true for OK.
using OkCancelQuestion = std::function<bool(const QString& question)>;

// Before a text goes out in the code page: a character the code page cannot
// hold would become "?", so the user is told which ones and may stop there.
class UnheldCharacterCheck {
public:
    UnheldCharacterCheck(const CodePageText& text, OkCancelQuestion ask);

    // True when the code page holds every character of `text`, or when the
    // user answers OK to losing the others.
    bool mayGoOut(const QString& text, UnheldUse use) const;

private:
    const CodePageText& text_;
    OkCancelQuestion ask_;
};

// The question for characters of a text that `codeSet` cannot hold, each
// named with its code point.
QString unheldCharactersQuestion(const std::string& codeSet, const QStringList& characters, UnheldUse use);

// The modal question box: titled with the application name, the question
// icon, OK and Cancel, Cancel the default so that Enter loses nothing.
bool askInOkCancelBox(QWidget* parent, const QString& question);
