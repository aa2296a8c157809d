#pragma once

#include <string>
#include <string_view>

namespace dravik {

// `name` between `quote` characters, each quote character inside it doubled,
// so the server reads back exactly `name`. An empty `quote` leaves it as it is.
std::string quoteIdentifier(std::string_view name, std::string_view quote);

// Whether the server reads `name` as written without quotes: a capital letter
// followed by capitals, digits, "_" and "$", trailing blanks aside.
bool isPlainIdentifier(std::string_view name);

// How a catalog name goes into a statement: a plain identifier as it stands
// (its padding kept), any other name without its trailing blanks, quoted.
std::string tableReference(std::string_view name, std::string_view quote);

} // namespace dravik
