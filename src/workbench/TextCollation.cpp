#include "workbench/TextCollation.h"

#include <clocale>
#include <cstring>

namespace dravik {

TextCollation::TextCollation()
{
    const char* name = std::setlocale(LC_COLLATE, nullptr);
    bytewise_ = !name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

int TextCollation::compare(std::string_view a, std::string_view b) const
{
    if (!bytewise_ && a != b)
        if (const int order = collate(a, b))
            return order;
    return a.compare(b);
}

// Short texts, the usual case, are terminated on the stack: no allocation and
// no reuse of the member buffers' memory.
int TextCollation::collate(std::string_view a, std::string_view b) const
{
    constexpr std::size_t kShort = 256;
    if (a.size() < kShort && b.size() < kShort) {
        char left[kShort];
        char right[kShort];
        std::memcpy(left, a.data(), a.size());
        left[a.size()] = '\0';
        std::memcpy(right, b.data(), b.size());
        right[b.size()] = '\0';
        return std::strcoll(left, right);
    }
    left_.assign(a);
    right_.assign(b);
    return std::strcoll(left_.c_str(), right_.c_str());
}

} // namespace dravik
