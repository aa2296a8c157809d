#pragma once

#include "platform/CodePage.h"
#include "platform/FileNameEncoding.h"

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

    // Names of files here and on the server (database paths, their history
    // list) keep the file system's UTF-8 whatever the code page.
    QString fileNameToQString(std::string_view bytes) const;
    std::string fileNameToBytes(const QString& name) const;
    QStringList fileNamesToQStrings(const std::vector<std::string>& names) const;
    std::vector<std::string> fileNamesToBytes(const QStringList& names) const;

    // The characters of `text` the code page cannot hold, each once.
    QStringList unheldCharacters(const QString& text) const;

private:
    dravik::CodePage codePage_;
    dravik::FileNameEncoding fileNames_;
};
