#pragma once

#include <string>
#include <string_view>

namespace dravik {

// The text without its leading and trailing blanks and control characters
// (every byte up to and including 0x20). Bytes of double-byte characters are
// never below 0x40, so code-page text is cut only at whole characters.
std::string trimText(std::string_view text);

bool isSpaceOrTab(char c);

// The text without its leading and trailing blanks and tabs.
std::string_view trimSpaces(std::string_view text);

// Equal when they differ at most in the case of ASCII letters, as names of
// files, settings and fields are compared. Only a letter that is a character
// of its own folds: the second byte of a double-byte character of the system
// code page is matched exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace dravik
