/*
 * Trims blanks from text and compares names regardless of ASCII case. The system code page's lead
 * bytes are used so that no byte inside a double-byte character is folded as a letter.
 */
#include "platform/TextRules.h"

#include "platform/LeadBytes.h"

namespace dravik {

namespace {

bool isBlank(char c)
{
    // The unsigned cast keeps bytes from 0x80 up, which are negative as char, from counting as
    // blanks.
    return static_cast<unsigned char>(c) <= 0x20;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string trimText(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool isSpaceOrTab(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimSpaces(std::string_view text)
{
    while (!text.empty() && isSpaceOrTab(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpaceOrTab(text.back()))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const LeadBytes& leadBytes = LeadBytes::system();
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A lead byte and the byte after it are compared exactly as a pair, then both are skipped.
        if (leadBytes.contains(a[i])) {
            if (a.compare(i, 2, b, i, 2) != 0)
                return false;
            ++i;
        } else if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace dravik
