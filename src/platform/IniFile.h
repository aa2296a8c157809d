#pragma once

#include <string>
#include <string_view>

namespace dravik {

// A settings file in INI form, read and written the way the private-profile
// functions do: section and key names match without regard to ASCII case, the
// first matching section and key count, and a write rewrites only the one key
// line (or adds it), keeping every other byte of the file as it was.
class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& fileName() const { return path_; }

    // The value with its surrounding blanks (and one pair of enclosing quotes)
    // removed, cut at a NUL and after 2047 bytes. A file that is missing or
    // cannot be read, a missing section or key give defaultValue.
    std::string readString(
        std::string_view section, std::string_view key, std::string_view defaultValue) const;

    // Sets the key to the value; an empty value is written as "key=". A new key
    // goes after the last line of its section, a new section at the end of the
    // file; new lines take the line end of the file's first line (CR LF in a new
    // file). The file is replaced through a temporary file in its folder, so a
    // failed write leaves it untouched and raises EIniFileException
    // "Unable to write to <path>".
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    static constexpr std::size_t kMaxValueLength = 2047;

private:
    std::string path_;
};

} // namespace dravik
