#include "workbench/TableName.h"

#include "workbench/SqlTokenReader.h"

namespace dravik {
namespace {

bool isQuote(char c)
{
    return c == '\'' || c == '"' || c == '`';
}

// Reads tokens until FROM; false when the text ends first.
bool skipToFrom(std::string_view text, std::size_t& pos, SqlSection& section)
{
    for (;;) {
        SqlToken token = NextToken(text, pos, section);
        if (token.kind == SqlTokenKind::End)
            return false;
        if (auto opened = sectionOf(token.kind))
            section = *opened;
        if (token.kind == SqlTokenKind::From)
            return true;
    }
}

// The server reads an unquoted name in capitals; a quoted one as written.
std::string asServerReadsIt(const SqlToken& token)
{
    std::string name = token.text;
    if (!token.quoted)
        for (char& c : name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    return name;
}

} // namespace

std::string tableNameOf(std::string_view commandText)
{
    std::size_t pos = 0;
    SqlSection section = SqlSection::None;
    if (!skipToFrom(commandText, pos, section))
        return {};
    for (;;) {
        SqlToken token = NextToken(commandText, pos, section);
        if (token.kind == SqlTokenKind::End)
            return {};
        if (auto opened = sectionOf(token.kind)) {
            section = *opened;
            if (section != SqlSection::From)
                return {};
            continue;
        }
        if (token.kind != SqlTokenKind::TableName && token.kind != SqlTokenKind::Value)
            continue;
        std::string name = asServerReadsIt(token);
        if (!name.empty() && name.back() == ';')
            name.pop_back();
        while (pos < commandText.size() && commandText[pos] == '.')
            name += "." + asServerReadsIt(NextToken(commandText, pos, section));
        return name;
    }
}

std::string quoteTableName(std::string_view name, std::string_view quote)
{
    if (name.empty() || quote.empty() || isQuote(name.front()) || isQuote(name.back()))
        return std::string(name);
    std::string quoted(quote);
    int dots = 0;
    for (char c : name) {
        if (c == '.' && dots < 2) {
            ++dots;
            quoted.append(quote).append(".").append(quote);
        } else {
            quoted += c;
        }
    }
    quoted.append(quote);
    return quoted;
}

} // namespace dravik
