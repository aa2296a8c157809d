#pragma once

#include "platform/CodePage.h"

#include <QByteArray>
#include <QString>

// Turns a tool's output, bytes in the system code page arriving in pieces, into
// display text a whole line at a time, so a double-byte character split
// between two pieces is still read as one.
class OutputLines {
public:
    explicit OutputLines(const dravik::CodePage& codePage)
        : codePage_(codePage)
    {
    }

    // The complete lines received so far and not yet taken, each with its "\n".
    QString take(const QByteArray& piece);
    // What is left of an unfinished last line, then nothing.
    QString rest();

private:
    const dravik::CodePage& codePage_;
    QByteArray pending_;
};
