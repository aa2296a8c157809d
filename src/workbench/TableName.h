#pragma once

#include <string>
#include <string_view>

namespace dravik {

// The table a statement writes back to: the first plain or quoted name after
// its first FROM (quotes removed, a final ";" dropped, qualified parts joined
// by "."); empty when the FROM clause names none. Unquoted parts come in
// capitals, as the server reads them; quoted parts keep their case.
std::string tableNameOf(std::string_view commandText);

// The name as it goes into generated statements: quote characters around the
// first two "." and at both ends. A name that already starts or ends with a
// quote character, and any name when `quote` is empty, stays as it is.
std::string quoteTableName(std::string_view name, std::string_view quote);

} // namespace dravik
