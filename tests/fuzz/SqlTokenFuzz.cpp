/*
 * Feeds any bytes as SQL text to the token reader, starting once in each of four sections, and
 * then to the table-name and sort-field helpers. readAll walks the tokens to End. It checks that
 * the position only moves forward, stays in range and stops exactly at the end of the text, and
 * that each non-name token is a copy of the text just read. A token that opens a section switches
 * the section for the tokens after it.
 */
#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "workbench/SortFields.h"
#include "workbench/SqlTokenReader.h"
#include "workbench/TableName.h"

#include <string_view>

namespace dravik::fuzz {
namespace {

bool isName(SqlTokenKind kind)
{
    return kind == SqlTokenKind::TableName || kind == SqlTokenKind::FieldName || kind == SqlTokenKind::Value;
}

void readAll(std::string_view text, SqlSection section)
{
    std::size_t pos = 0;
    for (;;) {
        const std::size_t before = pos;
        const SqlToken token = NextToken(text, pos, section);
        FUZZ_CHECK(pos <= text.size());
        if (token.kind == SqlTokenKind::End) {
            FUZZ_CHECK(pos == text.size() && token.text.empty());
            return;
        }
        FUZZ_CHECK(pos > before);
        // Anything but a name is the text it was read from, ending where the reader stopped.
        if (!isName(token.kind))
            FUZZ_CHECK(token.text.size() <= pos - before
                && text.substr(pos - token.text.size(), token.text.size()) == token.text);
        if (auto opened = sectionOf(token.kind))
            section = *opened;
    }
}

} // namespace

void sqlTokens(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (SqlSection section : { SqlSection::None, SqlSection::Select, SqlSection::From, SqlSection::OrderBy })
        readAll(text, section);
    const std::string name = tableNameOf(text);
    FUZZ_CHECK(name.size() <= text.size());
    const std::string quoted = quotedTableNameOf(text, "\"");
    // The check requires quoting to add characters only, never to remove them.
    FUZZ_CHECK(quoted.size() >= name.size());
    const std::string fields[] = { "ID", "NAME", "NOTE" };
    for (const SortField& field : sortFieldsOf(text, fields))
        FUZZ_CHECK(field.index < 3);
}

} // namespace dravik::fuzz
