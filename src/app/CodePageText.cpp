/*
 * Converts texts between code-page bytes and QStrings by way of UTF-8 std::strings. CodePage
 * handles ordinary text, and FileNameEncoding, built from the same code set, handles file names.
 * setCodePage replaces both together so they never disagree. The list conversions share two
 * templates that convert element by element, keeping order and count.
 */
#include "app/CodePageText.h"

CodePageText::CodePageText(dravik::CodePage codePage)
    : codePage_(std::move(codePage))
    , fileNames_(codePage_.codeSet())
{
}

void CodePageText::setCodePage(dravik::CodePage codePage)
{
    codePage_ = std::move(codePage);
    // Rebuilt after the assignment so that file names follow the new code set.
    fileNames_ = dravik::FileNameEncoding(codePage_.codeSet());
}

QString CodePageText::toQString(std::string_view bytes) const
{
    return QString::fromStdString(codePage_.toUtf8(bytes));
}

std::string CodePageText::toBytes(const QString& text) const
{
    return codePage_.fromUtf8(text.toStdString());
}

namespace {

template <typename Convert> QStringList toQStringsBy(const std::vector<std::string>& items, Convert convert)
{
    QStringList texts;
    // Exactly one output comes per input, so reserving the input's size avoids any regrowth.
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items)
        texts.append(convert(item));
    return texts;
}

template <typename Convert> std::vector<std::string> toBytesBy(const QStringList& items, Convert convert)
{
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<size_t>(items.size()));
    for (const QString& item : items)
        bytes.push_back(convert(item));
    return bytes;
}

} // namespace

QStringList CodePageText::toQStrings(const std::vector<std::string>& items) const
{
    return toQStringsBy(items, [this](const std::string& item) { return toQString(item); });
}

std::vector<std::string> CodePageText::toByteStrings(const QStringList& items) const
{
    return toBytesBy(items, [this](const QString& item) { return toBytes(item); });
}

QString CodePageText::fileNameToQString(std::string_view bytes) const
{
    return QString::fromStdString(fileNames_.toUtf8(bytes));
}

std::string CodePageText::fileNameToBytes(const QString& name) const
{
    return fileNames_.fromUtf8(name.toStdString());
}

QStringList CodePageText::fileNamesToQStrings(const std::vector<std::string>& names) const
{
    return toQStringsBy(names, [this](const std::string& name) { return fileNameToQString(name); });
}

std::vector<std::string> CodePageText::fileNamesToBytes(const QStringList& names) const
{
    return toBytesBy(names, [this](const QString& name) { return fileNameToBytes(name); });
}

QStringList CodePageText::unheldCharacters(const QString& text) const
{
    QStringList characters;
    // Each returned character is UTF-8 and is converted with fromStdString, not through the code
    // page, which by definition cannot hold it.
    for (const std::string& character : codePage_.unheldCharacters(text.toStdString()))
        characters.append(QString::fromStdString(character));
    return characters;
}
