#pragma once

#include "connection/SqlColumn.h"

#include <cstddef>
#include <ibase.h>
#include <vector>

namespace dravik {

// A descriptor area (XSQLDA) with room for its variables, and the buffers its
// variables point at once they are bound to memory.
class FirebirdDescriptor {
public:
    FirebirdDescriptor();

    XSQLDA* get() noexcept { return area(); }
    // The client fills the variables' buffers through this one too.
    const XSQLDA* get() const noexcept { return area(); }
    // The number of variables the statement has (which may exceed the room).
    std::size_t size() const noexcept { return static_cast<std::size_t>(area()->sqld); }
    bool hasRoom() const noexcept { return area()->sqld <= area()->sqln; }
    // Makes room for `count` variables, dropping the description.
    void makeRoom(std::size_t count);

    XSQLVAR& operator[](std::size_t i) noexcept { return area()->sqlvar[i]; }
    const XSQLVAR& operator[](std::size_t i) const noexcept { return area()->sqlvar[i]; }

    // Points every described variable at a buffer of its own, after turning the
    // types the driver does not read itself into ones it does.
    void allocateBuffers();

private:
    XSQLDA* area() const noexcept;

    std::vector<std::max_align_t> storage_;
    std::vector<std::max_align_t> buffers_;
    std::vector<short> indicators_;
};

// The column that a described output variable gives.
SqlColumn describeColumn(const XSQLVAR& var);

// The buffer size of a value of the variable's type and length.
std::size_t valueSize(const XSQLVAR& var);

} // namespace dravik
