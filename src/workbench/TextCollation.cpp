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
    if (!bytewise_) {
        left_.assign(a);
        right_.assign(b);
        if (const int order = std::strcoll(left_.c_str(), right_.c_str()))
            return order;
    }
    return a.compare(b);
}

} // namespace dravik
