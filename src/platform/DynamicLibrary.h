#pragma once

#include "platform/Error.h"

#include <string>

namespace dravik {

// Raised when a library cannot be loaded; the message is the loader's reason.
class DynamicLibraryError : public Error {
public:
    using Error::Error;
};

// A shared library loaded for the lifetime of this object (dlopen/dlclose).
class DynamicLibrary {
public:
    // Loads the library by name or path, resolving every symbol at once.
    // Throws DynamicLibraryError when it cannot be loaded.
    explicit DynamicLibrary(const std::string& name);
    ~DynamicLibrary();

    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // The address of an exported symbol, or nullptr when the library has none.
    void* symbol(const std::string& name) const noexcept;

    template <typename Function> Function function(const std::string& name) const noexcept
    {
        return reinterpret_cast<Function>(symbol(name));
    }

private:
    void* handle_ = nullptr;
};

} // namespace dravik
