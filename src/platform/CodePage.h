#pragma once

#include "platform/Error.h"
#include "platform/LeadBytes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// "Unknown code page "<name>""
class ECodePageError : public Error {
public:
    using Error::Error;
};

// Converts the program's byte texts between the system code page (Big5 on the
// target systems) and UTF-8 for display. Conversion never fails: a byte that is
// not valid in the code page becomes the private-use character U+F700 + byte,
// which converts back to that byte, so texts keep their bytes through the
// window; a character the code page cannot hold becomes "?" (unheldCharacters
// names them beforehand). Holds its converters, so it is cheap to call often
// but not to be shared between threads.
class CodePage {
public:
    // iconv's name of the code set, e.g. "BIG5" or "UTF-8".
    explicit CodePage(std::string codeSet);
    CodePage(CodePage&&) noexcept;
    CodePage& operator=(CodePage&&) noexcept;
    ~CodePage();

    // The code set named in the settings, or the locale's when that is empty.
    static CodePage system(std::string_view configured);

    // The code set of the user's locale (LC_ALL / LC_CTYPE / LANG), without
    // changing the program's locale.
    static std::string localeCodeSet();

    const std::string& codeSet() const { return codeSet_; }

    std::string toUtf8(std::string_view bytes) const;
    std::string fromUtf8(std::string_view utf8) const;

    // The bytes that the code set's converter takes, alone, for the start of
    // an unfinished character.
    LeadBytes leadBytes() const;

    // The characters of a UTF-8 text that fromUtf8 would write as "?", each
    // once, in the order they first appear.
    std::vector<std::string> unheldCharacters(std::string_view utf8) const;

private:
    class Converter;
    // fromUtf8, telling onUnheld of each character written as "?".
    template <typename OnUnheld> std::string encode(std::string_view utf8, OnUnheld onUnheld) const;

    std::string codeSet_;
    std::unique_ptr<Converter> decoder_;
    std::unique_ptr<Converter> encoder_;
    bool asciiCompatible_ = false;
};

} // namespace dravik
