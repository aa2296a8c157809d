#include "app/CodePageText.h"

#include "platform/CodePage.h"

QString toQString(const dravik::CodePage& codePage, std::string_view bytes)
{
    return QString::fromStdString(codePage.toUtf8(bytes));
}

std::string toBytes(const dravik::CodePage& codePage, const QString& text)
{
    return codePage.fromUtf8(text.toStdString());
}

QStringList toQStrings(const dravik::CodePage& codePage, const std::vector<std::string>& items)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items)
        texts.append(toQString(codePage, item));
    return texts;
}

std::vector<std::string> toByteStrings(const dravik::CodePage& codePage, const QStringList& items)
{
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<size_t>(items.size()));
    for (const QString& item : items)
        bytes.push_back(toBytes(codePage, item));
    return bytes;
}
