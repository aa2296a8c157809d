#pragma once

#include "platform/UniqueFd.h"

#include <chrono>
#include <string>

namespace dravik {

// An advisory lock on a folder, held while the object lives, so that programs
// taking the same lock read, merge and replace the files in it in turn. A
// holder that does not let go within `patience` is not waited for any longer
// (a stuck program must not hold another's close for ever): held() is then
// false and the caller goes on as before there were locks.
class FolderLock {
public:
    explicit FolderLock(
        const std::string& folder, std::chrono::milliseconds patience = std::chrono::seconds(2));

    bool held() const { return held_; }

private:
    UniqueFd fd_;
    bool held_ = false;
};

} // namespace dravik
