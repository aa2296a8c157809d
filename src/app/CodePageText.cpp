#include "app/CodePageText.h"

CodePageText::CodePageText(dravik::CodePage codePage)
    : codePage_(std::move(codePage))
{
}

void CodePageText::setCodePage(dravik::CodePage codePage)
{
    codePage_ = std::move(codePage);
}

QString CodePageText::toQString(std::string_view bytes) const
{
    return QString::fromStdString(codePage_.toUtf8(bytes));
}

std::string CodePageText::toBytes(const QString& text) const
{
    return codePage_.fromUtf8(text.toStdString());
}

QStringList CodePageText::toQStrings(const std::vector<std::string>& items) const
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items)
        texts.append(toQString(item));
    return texts;
}

std::vector<std::string> CodePageText::toByteStrings(const QStringList& items) const
{
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<size_t>(items.size()));
    for (const QString& item : items)
        bytes.push_back(toBytes(item));
    return bytes;
}
