/*
 * Decides how names go into SQL text: it quotes a name with embedded quote strings doubled, tells
 * whether the server reads a name unquoted, and picks one of the two for catalog names padded with
 * trailing blanks.
 */
#include "connection/SqlIdentifier.h"

#include <algorithm>

namespace dravik {

namespace {

bool isCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool isPlainTail(char c)
{
    return isCapital(c) || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// The server ignores blanks at the end of a name, and the catalog pads with them.
std::string_view withoutTrailingBlanks(std::string_view name)
{
    const std::size_t end = name.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

} // namespace

std::string quoteIdentifier(std::string_view name, std::string_view quote)
{
    if (quote.empty())
        return std::string(name);
    std::string quoted(quote);
    for (std::size_t pos = 0; pos < name.size();) {
        // A quote string of several characters is matched whole; with quote " the name a"b becomes
        // "a""b".
        if (name.substr(pos).starts_with(quote)) {
            quoted.append(quote).append(quote);
            pos += quote.size();
        } else {
            quoted += name[pos++];
        }
    }
    quoted.append(quote);
    return quoted;
}

bool isPlainIdentifier(std::string_view name)
{
    const std::string_view core = withoutTrailingBlanks(name);
    // Only capitals count, so a lowercase name such as abc is not plain and gets quoted.
    return !core.empty() && isCapital(core.front()) && std::all_of(core.begin(), core.end(), isPlainTail);
}

std::string tableReference(std::string_view name, std::string_view quote)
{
    // An empty or all-blank name is returned unchanged rather than quoted.
    if (isPlainIdentifier(name) || withoutTrailingBlanks(name).empty())
        return std::string(name);
    return quoteIdentifier(withoutTrailingBlanks(name), quote);
}

} // namespace dravik
