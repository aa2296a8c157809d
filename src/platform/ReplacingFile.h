#pragma once

#include "platform/UniqueFd.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace dravik {

// Modes of the files the program writes. The umask still applies, as it does
// to any new file.
inline constexpr mode_t kPrivateFileMode = 0600; // results, history, settings
inline constexpr mode_t kDocumentFileMode = 0666; // files the user names

// A file written under a temporary name in its target's folder and renamed
// over the target once complete, so the target holds the old bytes or the
// new ones, never part of them, and a symbolic link at the target's name is
// replaced, not followed. Every failure raises EFCreateError
// "Cannot create file "<target>". <reason>"; a target that is a folder, named
// pipe, device or socket is refused before anything is written.
class ReplacingFile {
public:
    ReplacingFile(std::string target, mode_t mode);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the temporary file unless commit() succeeded.
    ~ReplacingFile();

    const std::string& target() const { return target_; }
    int fd() const { return fd_.get(); }

    void append(std::string_view bytes);
    void writeAt(std::size_t offset, std::string_view bytes);
    // Drops everything written so far.
    void truncate();

    // Flushes the bytes to disk and puts them in the target's place.
    void commit();

    [[noreturn]] void fail(int error) const;

private:
    std::string target_;
    std::string temp_;
    UniqueFd fd_;
    bool committed_ = false;
};

// The permission bits of the regular file at the name (a link followed), else
// `mode`: a document the user saves again keeps the access it had.
mode_t existingModeOr(const std::string& path, mode_t mode);

// The whole file at once through a ReplacingFile.
void replaceFile(const std::string& target, std::string_view bytes, mode_t mode);

} // namespace dravik
