/*
 * Rewrites a statement's named markers into positional "?" markers and collects their names in
 * order. One flag tracks quoted text, and any of the three quote characters toggles it.
 */
#include "connection/ParameterMarkers.h"

namespace dravik {

namespace {

bool isQuote(char c)
{
    return c == '\'' || c == '"' || c == '`';
}

bool endsName(char c)
{
    return c == ' ' || c == ',' || c == ';' || c == ')' || c == '\r' || c == '\n';
}

} // namespace

ParameterMarkers scanParameterMarkers(std::string_view text)
{
    ParameterMarkers result;
    result.text.reserve(text.size());
    bool quoted = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isQuote(c))
            quoted = !quoted;
        // Example: "a = :X and b = 'p:q'" gives names {"X"} and text "a = ? and b = 'p:q'".
        if (quoted || c != ':') {
            result.text += c;
            ++i;
        } else if (i + 1 < text.size() && text[i + 1] == ':') {
            result.text += ':';
            i += 2;
        } else {
            std::string name;
            for (++i; i < text.size() && !endsName(text[i]); ++i)
                if (!isQuote(text[i]))
                    name += text[i];
            // A ":" right before a terminator or at the end yields an empty name.
            result.names.push_back(std::move(name));
            result.text += '?';
        }
    }
    return result;
}

} // namespace dravik
