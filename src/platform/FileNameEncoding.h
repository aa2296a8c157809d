#pragma once

#include "platform/CodePage.h"

#include <string>
#include <string_view>

namespace dravik {

// Names of files, on this machine and on the server, are UTF-8 whatever code
// page the program's texts use: a database path, its history list "DBLIST" and
// "Databasename". A name that is not valid UTF-8 was written in the code page
// by an earlier version and reads back through it. Bytes valid in neither
// still come back whole, as CodePage keeps them.
class FileNameEncoding {
public:
    // The code page of the program's texts, for names written by earlier versions.
    explicit FileNameEncoding(std::string earlierCodeSet);

    std::string toUtf8(std::string_view bytes) const;
    std::string fromUtf8(std::string_view utf8) const;

private:
    CodePage earlier_;
    CodePage utf8_ { "UTF-8" };
};

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

} // namespace dravik
