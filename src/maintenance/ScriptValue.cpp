#include "maintenance/ScriptValue.h"

#include "platform/TextRules.h"

namespace dravik {

namespace {

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// Why a value cannot be carried, or null. Double-byte characters of the code
// pages in use never have a trail byte below 0x40, so a byte test is exact.
const char* refusal(std::string_view value)
{
    for (const char c : value) {
        if (c == '"')
            return "a double quote";
        if (c == '%')
            return "\"%\"";
        if (isControl(c))
            return "a control character";
    }
    return nullptr;
}

// The value for a message: control characters in caret notation ("^J" for a
// line feed), so the message shows where they are and stays one line.
std::string visible(std::string_view value)
{
    std::string shown;
    for (const char c : value) {
        if (isControl(c)) {
            shown += '^';
            shown += static_cast<char>(c == 0x7F ? '?' : c + 0x40);
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string quotedIfNeeded(std::string_view word)
{
    if (word.empty() || word.find_first_of(" \t") != std::string_view::npos)
        return "\"" + std::string(word) + "\"";
    return std::string(word);
}

} // namespace

std::string scriptValue(std::string_view value)
{
    if (const char* why = refusal(value))
        throw EScriptValueError("The name \"" + visible(value)
            + "\" cannot be handed to the Firebird tools: it holds " + why + ".");
    return quotedIfNeeded(value);
}

std::vector<std::string> splitScriptLine(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (isSpaceOrTab(c) && !quoted) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string joinScriptWords(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words)
        line += (line.empty() ? "" : " ") + quotedIfNeeded(word);
    return line;
}

} // namespace dravik
