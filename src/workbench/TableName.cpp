/*
 * Finds the table a statement reads from by running the SQL token reader over the command text.
 * Tokens are skipped up to the first FROM; then the first table-name or quoted token after it,
 * with any parts joined to it by dots, becomes the name. The section reached so far is passed back
 * into each NextToken call, since it decides how plain words are classified. Unquoted parts are
 * upper-cased, and the parts are joined by "." either bare or each quoted.
 */
#include "workbench/TableName.h"

#include "connection/SqlIdentifier.h"
#include "workbench/SqlTokenReader.h"

#include <vector>

namespace dravik {
namespace {

// Reads tokens until FROM; false when the text ends first.
bool skipToFrom(std::string_view text, std::size_t& pos, SqlSection& section)
{
    for (;;) {
        SqlToken token = NextToken(text, pos, section);
        if (token.kind == SqlTokenKind::End)
            return false;
        // Each section keyword must update the section so that the words after it are classified
        // for that clause.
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

// The parts of the name as the server reads them; none when there is no name.
std::vector<std::string> namePartsOf(std::string_view commandText)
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
            // A later section keyword met before any name means the FROM clause named no table.
            if (section != SqlSection::From)
                return {};
            continue;
        }
        if (token.kind != SqlTokenKind::TableName && token.kind != SqlTokenKind::Value)
            continue;
        std::vector<std::string> parts { asServerReadsIt(token) };
        // A ";" does not separate tokens, so "from T;" yields the text "T;"; only the first part
        // is checked for it.
        if (!parts.front().empty() && parts.front().back() == ';')
            parts.front().pop_back();
        while (pos < commandText.size() && commandText[pos] == '.')
            parts.push_back(asServerReadsIt(NextToken(commandText, pos, section)));
        // For example "from ;" leaves one empty part once the ";" is dropped, and that counts as
        // no name.
        if (parts.size() == 1 && parts.front().empty())
            return {};
        return parts;
    }
}

std::string joined(const std::vector<std::string>& parts, std::string_view quote)
{
    std::string name;
    for (const std::string& part : parts)
        name.append(name.empty() ? "" : ".").append(quoteIdentifier(part, quote));
    return name;
}

} // namespace

std::string tableNameOf(std::string_view commandText)
{
    return joined(namePartsOf(commandText), {});
}

std::string quotedTableNameOf(std::string_view commandText, std::string_view quote)
{
    return joined(namePartsOf(commandText), quote);
}

} // namespace dravik
