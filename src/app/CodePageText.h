#pragma once

#include "platform/CodePage.h"

#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

// Texts cross between the byte strings of the layers below (the program's code
// page) and the window's QStrings only through this. The window keeps one and
// lends it to its parts; the settings may change the code page at start.
class CodePageText {
public:
    explicit CodePageText(dravik::CodePage codePage);

    void setCodePage(dravik::CodePage codePage);
    const dravik::CodePage& codePage() const { return codePage_; }

    QString toQString(std::string_view bytes) const;
    std::string toBytes(const QString& text) const;
    QStringList toQStrings(const std::vector<std::string>& items) const;
    std::vector<std::string> toByteStrings(const QStringList& items) const;

private:
    dravik::CodePage codePage_;
};
