/*
 * Finds which result fields an SQL statement's ORDER BY clause sorts on. It walks the statement's
 * tokens while tracking the current section until it meets ORDER BY. It then collects field names
 * and 1-based field numbers until the end of the text or the next section keyword.
 */
#include "workbench/SortFields.h"

#include "workbench/SqlTokenReader.h"
#include "platform/TextRules.h"

#include <charconv>
#include <optional>

namespace dravik {
namespace {

std::optional<std::size_t> fieldNamed(std::string_view name, std::span<const std::string> fieldNames)
{
    for (std::size_t i = 0; i < fieldNames.size(); ++i)
        if (equalsIgnoringCase(name, fieldNames[i]))
            return i;
    return std::nullopt;
}

// "n" names the n-th field; "2.0" or a count past the fields names none.
std::optional<std::size_t> fieldNumbered(std::string_view number, std::size_t fieldCount)
{
    std::size_t n = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    // A token with trailing characters, such as "2.0", or the number 0 names no field.
    if (error != std::errc {} || end != number.data() + number.size() || n == 0 || n > fieldCount)
        return std::nullopt;
    return n - 1;
}

} // namespace

std::vector<SortField> sortFieldsOf(std::string_view commandText, std::span<const std::string> fieldNames)
{
    std::size_t pos = 0;
    SqlSection section = SqlSection::None;
    SqlToken token;
    do {
        token = NextToken(commandText, pos, section);
        // Tracking the section matters because NextToken classifies words differently inside FROM.
        if (auto opened = sectionOf(token.kind))
            section = *opened;
    } while (token.kind != SqlTokenKind::End && token.kind != SqlTokenKind::OrderBy);

    std::vector<SortField> fields;
    while (token.kind != SqlTokenKind::End) {
        token = NextToken(commandText, pos, section);
        // A following section such as PLAN or FOR UPDATE ends the clause.
        if (sectionOf(token.kind))
            break;
        std::optional<std::size_t> index;
        if (token.kind == SqlTokenKind::FieldName)
            index = fieldNamed(token.text, fieldNames);
        else if (token.kind == SqlTokenKind::Number)
            index = fieldNumbered(token.text, fieldNames.size());
        else if (token.kind == SqlTokenKind::Desc && !fields.empty())
            fields.back().descending = true;
        // Names that match no field, expressions and other tokens add nothing.
        if (index)
            fields.push_back({ *index, false });
    }
    return fields;
}

} // namespace dravik
