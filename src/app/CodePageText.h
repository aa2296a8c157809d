#pragma once

#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {
class CodePage;
}

// Texts cross between the byte strings of the layers below (system code page)
// and the window's QStrings only through these.
QString toQString(const dravik::CodePage& codePage, std::string_view bytes);
std::string toBytes(const dravik::CodePage& codePage, const QString& text);
QStringList toQStrings(const dravik::CodePage& codePage, const std::vector<std::string>& items);
std::vector<std::string> toByteStrings(const dravik::CodePage& codePage, const QStringList& items);
