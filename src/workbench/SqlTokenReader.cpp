/*
 * Splits SQL text into tokens one at a time. NextToken takes a caller-held position and the
 * current section, and advances the position past the token it returns. It classifies quoted text,
 * comments, numbers, comparison operators, qualifiers and qualified names. Plain words are
 * classified as single or paired keywords, IS [NOT] NULL, or table or field names, depending on
 * the section. sectionOf tells which tokens open a new section, which callers use to update the
 * section they pass back in.
 */
#include "workbench/SqlTokenReader.h"

#include "platform/TextRules.h"

#include <array>
#include <utility>

namespace dravik {
namespace {

bool isSeparator(char c)
{
    // Only these characters separate tokens, so ")" stays part of the word beside it.
    return c == ' ' || c == '\r' || c == '\n' || c == '(' || c == ',';
}

bool isQuote(char c)
{
    return c == '\'' || c == '"' || c == '`';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isPredicateChar(char c)
{
    return c == '<' || c == '=' || c == '>';
}

std::size_t skipSeparators(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isSeparator(text[pos]))
        ++pos;
    return pos;
}

// A plain word runs to the next separator or ".".
std::size_t wordEnd(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && !isSeparator(text[pos]) && text[pos] != '.')
        ++pos;
    return pos;
}

template <typename Pred> std::size_t runEnd(std::string_view text, std::size_t pos, Pred pred)
{
    while (pos < text.size() && pred(text[pos]))
        ++pos;
    return pos;
}

struct Word {
    std::string_view text;
    std::size_t end = 0;
};

// Reads the word after `pos` without moving the caller's position, so keyword pairs can look ahead
// before committing.
Word peekWord(std::string_view text, std::size_t pos)
{
    std::size_t start = skipSeparators(text, pos);
    std::size_t end = wordEnd(text, start);
    return { text.substr(start, end - start), end };
}

std::size_t commentEnd(std::string_view text, std::size_t pos)
{
    if (text[pos + 1] == '*') {
        std::size_t close = text.find("*/", pos + 2);
        return close == std::string_view::npos ? text.size() : close + 2;
    }
    // A line comment stops before the line break, which the next call skips as a separator.
    return runEnd(text, pos, [](char c) { return c != '\r' && c != '\n'; });
}

// The closing quote of the quoted token at `pos`, with the unquoted text;
// nothing when the quote has no partner.
std::optional<std::pair<std::size_t, std::string>> closeQuote(std::string_view text, std::size_t pos)
{
    const char quote = text[pos];
    std::string inner;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] != quote) {
            inner += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == quote) {
            inner += quote;
            ++i;
        } else {
            return std::pair { i, std::move(inner) };
        }
    }
    return std::nullopt;
}

struct Keyword {
    std::string_view word;
    SqlTokenKind kind;
};

// All keywords are matched without regard to case. ASCENDING and DESCENDING map to the same kinds
// as ASC and DESC.
constexpr std::array<Keyword, 13> singleKeywords { {
    { "ASC", SqlTokenKind::Asc },
    { "ASCENDING", SqlTokenKind::Asc },
    { "DESC", SqlTokenKind::Desc },
    { "DESCENDING", SqlTokenKind::Desc },
    { "SELECT", SqlTokenKind::Select },
    { "AND", SqlTokenKind::And },
    { "OR", SqlTokenKind::Or },
    { "LIKE", SqlTokenKind::Like },
    { "FROM", SqlTokenKind::From },
    { "WHERE", SqlTokenKind::Where },
    { "HAVING", SqlTokenKind::Having },
    { "UNION", SqlTokenKind::Union },
    { "PLAN", SqlTokenKind::Plan },
} };

struct KeywordPair {
    std::string_view first;
    std::string_view second;
    SqlTokenKind kind;
};

// The second word may follow after any separators, and `end` then moves past it, so "ORDER  BY" is
// a single token.
constexpr std::array<KeywordPair, 3> pairKeywords { {
    { "GROUP", "BY", SqlTokenKind::GroupBy },
    { "ORDER", "BY", SqlTokenKind::OrderBy },
    { "FOR", "UPDATE", SqlTokenKind::ForUpdate },
} };

// Classifies the plain word text[start, end) that is neither qualified nor a
// qualifier; may extend `end` over the words of a keyword pair.
SqlTokenKind classifyWord(std::string_view text, std::size_t start, std::size_t& end, SqlSection section)
{
    const std::string_view word = text.substr(start, end - start);
    // "*" and DISTINCT are special only within the select list.
    if (section == SqlSection::Select && (word == "*" || equalsIgnoringCase(word, "DISTINCT")))
        return word == "*" ? SqlTokenKind::AllFields : SqlTokenKind::Distinct;
    for (const Keyword& k : singleKeywords)
        if (equalsIgnoringCase(word, k.word))
            return k.kind;
    for (const KeywordPair& k : pairKeywords) {
        if (!equalsIgnoringCase(word, k.first))
            continue;
        Word next = peekWord(text, end);
        if (equalsIgnoringCase(next.text, k.second)) {
            end = next.end;
            return k.kind;
        }
    }
    if (equalsIgnoringCase(word, "IS")) {
        Word next = peekWord(text, end);
        if (equalsIgnoringCase(next.text, "NULL")) {
            end = next.end;
            return SqlTokenKind::IsNull;
        }
        Word last = peekWord(text, next.end);
        if (equalsIgnoringCase(next.text, "NOT") && equalsIgnoringCase(last.text, "NULL")) {
            end = last.end;
            return SqlTokenKind::IsNotNull;
        }
        // IS followed by neither NULL nor NOT NULL is a value, and `end` stays after IS.
        return SqlTokenKind::Value;
    }
    if (equalsIgnoringCase(word, "NULL"))
        return SqlTokenKind::Value;
    // An unclassified word is a table name in the FROM section and a field name everywhere else.
    return section == SqlSection::From ? SqlTokenKind::TableName : SqlTokenKind::FieldName;
}

SqlToken spanToken(SqlTokenKind kind, std::string_view text, std::size_t start, std::size_t end)
{
    return { kind, std::string(text.substr(start, end - start)) };
}

} // namespace

SqlToken NextToken(std::string_view text, std::size_t& position, SqlSection section)
{
    std::size_t pos = skipSeparators(text, position);
    bool afterDot = false;
    // Dots are skipped like separators but remembered. The next word then names a field of the
    // qualifier before the dot: "t.name" yields TableName "t", then FieldName "name".
    while (pos < text.size() && text[pos] == '.') {
        afterDot = true;
        pos = skipSeparators(text, pos + 1);
    }
    position = pos;
    if (pos >= text.size())
        return { SqlTokenKind::End, {} };

    const char c = text[pos];
    if (isQuote(c)) {
        // An unclosed quote falls through and is read as a plain word, starting with the quote
        // character.
        if (auto quoted = closeQuote(text, pos)) {
            position = quoted->first + 1;
            // A quoted name directly followed by "." is a qualifier. After a dot it is a field
            // name. Otherwise it is a quoted value.
            const bool qualifier = position < text.size() && text[position] == '.';
            const SqlTokenKind kind = qualifier ? SqlTokenKind::TableName
                : afterDot                      ? SqlTokenKind::FieldName
                                                : SqlTokenKind::Value;
            return { kind, std::move(quoted->second), true };
        }
    }

    std::size_t end = pos;
    SqlTokenKind kind;
    if (c == '/' && pos + 1 < text.size() && (text[pos + 1] == '*' || text[pos + 1] == '/')) {
        end = commentEnd(text, pos);
        kind = SqlTokenKind::Comment;
    } else if (isDigit(c)) {
        // Digits and dots form one Number token, so "2.0" stays whole.
        end = runEnd(text, pos, [](char d) { return isDigit(d) || d == '.'; });
        kind = SqlTokenKind::Number;
    } else if (isPredicateChar(c)) {
        // A run of comparison characters, such as "<=" or "<>", is one Predicate.
        end = runEnd(text, pos, isPredicateChar);
        kind = SqlTokenKind::Predicate;
    } else {
        end = wordEnd(text, pos);
        // A word directly followed by "." is a qualifier, read as a table name in any section.
        if (end < text.size() && text[end] == '.')
            kind = SqlTokenKind::TableName;
        else if (afterDot)
            kind = SqlTokenKind::FieldName;
        else
            kind = classifyWord(text, pos, end, section);
    }
    position = end;
    return spanToken(kind, text, pos, end);
}

std::optional<SqlSection> sectionOf(SqlTokenKind kind)
{
    // Only tokens that open a statement section have a section. Every other token yields nothing.
    switch (kind) {
    case SqlTokenKind::Select:
        return SqlSection::Select;
    case SqlTokenKind::From:
        return SqlSection::From;
    case SqlTokenKind::Where:
        return SqlSection::Where;
    case SqlTokenKind::GroupBy:
        return SqlSection::GroupBy;
    case SqlTokenKind::Having:
        return SqlSection::Having;
    case SqlTokenKind::Union:
        return SqlSection::Union;
    case SqlTokenKind::Plan:
        return SqlSection::Plan;
    case SqlTokenKind::OrderBy:
        return SqlSection::OrderBy;
    case SqlTokenKind::ForUpdate:
        return SqlSection::ForUpdate;
    default:
        return std::nullopt;
    }
}

} // namespace dravik
