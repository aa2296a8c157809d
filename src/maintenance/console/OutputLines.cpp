/*
 * Buffers raw tool output up to its last line feed and decodes only complete lines through the
 * code page, turning CR LF into LF.
 */
#include "maintenance/console/OutputLines.h"

namespace {

QString shown(const dravik::CodePage& codePage, const QByteArray& bytes)
{
    const std::string utf8 = codePage.toUtf8(std::string_view(bytes.constData(), bytes.size()));
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

QString OutputLines::take(const QByteArray& piece)
{
    pending_ += piece;
    // Example: pending "ab\ncd" gives end 3, so "ab\n" is returned and "cd" waits for the next
    // piece or for rest.
    const qsizetype end = pending_.lastIndexOf('\n') + 1;
    if (end == 0)
        return {};
    const QString lines = shown(codePage_, pending_.left(end));
    pending_.remove(0, end);
    return lines;
}

QString OutputLines::rest()
{
    const QString last = shown(codePage_, pending_);
    pending_.clear();
    return last;
}
