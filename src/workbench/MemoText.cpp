/*
 * Keeps the editor text in a single line-break form, CR LF, so counting, reading and appending
 * lines only ever search for that pair. setText normalizes incoming text first, and every growth
 * is checked against the capacity before the text changes.
 */
#include "workbench/MemoText.h"

#include <algorithm>

namespace dravik {

namespace {

constexpr std::string_view kBreak = "\r\n";

} // namespace

std::string withCrLfBreaks(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR LF pair is copied once and its LF skipped; "A\nB\r" becomes A CR LF B CR LF.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            result.append(kBreak);
            ++i;
        } else if (c == '\r' || c == '\n') {
            result.append(kBreak);
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::size_t MemoText::lineCount() const
{
    if (text_.empty())
        return 0;
    std::size_t breaks = 0;
    for (std::size_t at = text_.find(kBreak); at != std::string::npos; at = text_.find(kBreak, at + 2))
        ++breaks;
    // A trailing break closes the last line instead of opening a new one: A CR LF B has 1 break
    // and 2 lines.
    return text_.ends_with(kBreak) ? breaks : breaks + 1;
}

std::string MemoText::line(std::size_t index) const
{
    std::size_t begin = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t at = text_.find(kBreak, begin);
        if (at == std::string::npos)
            return {};
        begin = at + kBreak.size();
    }
    // Starting at the very end is the empty line after a final break, which lineCount does not
    // count.
    if (begin == text_.size())
        return {};
    const std::size_t end = text_.find(kBreak, begin);
    const std::size_t length = (end == std::string::npos ? text_.size() : end) - begin;
    return text_.substr(begin, std::min(length, kMaxLineLength));
}

std::string lineAddition(std::string_view text, std::string_view line)
{
    std::string addition;
    if (text.empty() || text.ends_with(kBreak))
        addition.append(line).append(kBreak);
    else
        addition.append(kBreak).append(line);
    return addition;
}

void MemoText::appendLine(std::string_view line)
{
    // Both branches of lineAddition add the line and one break, so this is the exact new size.
    checkCapacity(text_.size() + line.size() + kBreak.size());
    text_.append(lineAddition(text_, line));
}

bool MemoText::setText(std::string_view text)
{
    std::string normalized = withCrLfBreaks(text);
    if (normalized == text_)
        return false;
    // The check comes after the normalization, since CR or LF alone grows by a byte each.
    checkCapacity(normalized.size());
    text_ = std::move(normalized);
    return true;
}

void MemoText::checkCapacity(std::size_t size) const
{
    if (size > capacity_)
        throw EMemoCapacityError("Text exceeds memo capacity");
}

} // namespace dravik
