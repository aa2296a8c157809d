#pragma once

#include "platform/Error.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace dravik {

// A result set's store reached the most memory it may take.
class EStoreLimit : public Error {
public:
    explicit EStoreLimit(std::size_t limitBytes)
        : Error("The result set reached its memory limit of " + std::to_string(limitBytes >> 20) + " MB")
        , limitBytes_(limitBytes)
    {
    }

    std::size_t limitBytes() const { return limitBytes_; }

private:
    std::size_t limitBytes_;
};

// What a load may take when nothing else is set: half the machine's memory.
std::size_t defaultStoreLimit();

} // namespace dravik
