#pragma once

#include <string>
#include <string_view>

namespace dravik {

// The table a statement writes back to: the first plain or quoted name after
// its first FROM (quotes removed, a final ";" dropped, qualified parts joined
// by "."); empty when the FROM clause names none. Unquoted parts come in
// capitals, as the server reads them; quoted parts keep their case.
std::string tableNameOf(std::string_view commandText);

// The same name as it goes into generated statements: each part quoted as
// quoteIdentifier does, joined by "."; empty when there is none.
std::string quotedTableNameOf(std::string_view commandText, std::string_view quote);

} // namespace dravik
