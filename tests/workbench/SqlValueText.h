#pragma once

#include "connection/SqlValue.h"

#include <string>
#include <vector>

namespace dravik {

// A parameter value as a test compares it: its kind, ":", its value
// ("text:Bob", "int:7", "scaled:12345/2", "null", "blob:memo:abc").
std::string sqlValueText(const SqlValue& value);
std::vector<std::string> sqlValueTexts(const std::vector<SqlValue>& values);

} // namespace dravik
