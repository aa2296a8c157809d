#pragma once

#include "platform/Error.h"

#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// A name the tools cannot be given exactly through a script line.
class EScriptValueError : public Error {
public:
    using Error::Error;
};

// A database name or file name as a script line carries it, so that the tool
// receives exactly these bytes: between double quotes when it is empty or
// holds a blank, as it stands otherwise. A double quote, "%" or a control
// character cannot be carried: EScriptValueError, naming the value.
std::string scriptValue(std::string_view value);

// The words of a command line as the batch runner hands them to a tool:
// blanks and tabs separate words, a double quote starts or ends a stretch in
// which they do not (the quote itself is dropped), and "" is an empty word.
// An unclosed quote runs to the end of the line.
std::vector<std::string> splitScriptLine(std::string_view line);

// The words joined by single blanks, each written as scriptValue would
// write it; for showing a command line, so it takes any word.
std::string joinScriptWords(const std::vector<std::string>& words);

} // namespace dravik
