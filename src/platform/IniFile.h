#pragma once

#include "platform/ReplacingFile.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace dravik {

// A settings file in INI form, read and written the way the private-profile
// functions do: section and key names match without regard to ASCII case, the
// first matching section and key count, and a write rewrites only the one key
// line (or adds it), keeping every other byte of the file as it was.
class IniFile {
public:
    // `mode`: the permission bits (less the umask) of the file a write puts in place.
    explicit IniFile(std::string path, mode_t mode = kPrivateFileMode);

    const std::string& fileName() const { return path_; }

    // The value with its surrounding blanks (and one pair of enclosing quotes)
    // removed, cut at a NUL and after 2047 bytes. A file that is missing or
    // cannot be read (also one that is no regular file: nothing here waits on
    // a pipe), a missing section or key give defaultValue.
    std::string readString(
        std::string_view section, std::string_view key, std::string_view defaultValue) const;

    // Sets the key to the value; an empty value is written as "key=". A new key
    // goes after the last line of its section, a new section at the end of the
    // file; new lines take the line end of the file's first line (CR LF in a new
    // file). The file is replaced through a temporary file in its folder, so a
    // failed write leaves it untouched and raises EIniFileException
    // "Unable to write to <path>"; a symbolic link at the name is replaced,
    // not written through. A name that is (or leads to) a folder, named pipe,
    // device or socket is refused, its kind added to the message.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    struct KeyValue {
        std::string_view key;
        std::string_view value;
    };
    // Several keys of one section in one replacement of the file, as if by
    // writeString for each in turn: a reader sees all of them or none.
    void writeStrings(std::string_view section, std::initializer_list<KeyValue> keys);

    static constexpr std::size_t kMaxValueLength = 2047;

private:
    std::string path_;
    mode_t mode_;
};

} // namespace dravik
