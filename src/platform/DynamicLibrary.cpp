/*
 * Keeps one dlopen handle and closes it when the object is destroyed. A move transfers the handle
 * and leaves the source null, so the library is closed exactly once.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <utility>

namespace dravik {

DynamicLibrary::DynamicLibrary(const std::string& name)
    : handle_(::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!handle_) {
        // dlerror can return null. In that case the library name becomes the message.
        const char* reason = ::dlerror();
        throw DynamicLibraryError(reason ? reason : name);
    }
}

DynamicLibrary::~DynamicLibrary()
{
    if (handle_)
        ::dlclose(handle_);
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr))
{
}

// The library this object held is closed before it takes the other's handle. Self-move changes
// nothing.
DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept
{
    if (this != &other) {
        if (handle_)
            ::dlclose(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

void* DynamicLibrary::symbol(const std::string& name) const noexcept
{
    return handle_ ? ::dlsym(handle_, name.c_str()) : nullptr;
}

} // namespace dravik
