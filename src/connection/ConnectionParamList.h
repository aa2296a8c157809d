#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// The connection's parameter list: ordered "name=value" lines. The name is
// everything before the first "=", compared without regard to case.
class ConnectionParamList {
public:
    ConnectionParamList() = default;
    ConnectionParamList(std::initializer_list<std::string> lines);

    // The value of the first line with that name; empty when there is none.
    std::string value(std::string_view name) const;
    bool contains(std::string_view name) const;
    // A non-empty value replaces the first line's value in place, or appends
    // a line; an empty value deletes that line.
    void set(std::string_view name, std::string_view value);

    const std::vector<std::string>& lines() const noexcept { return lines_; }

private:
    std::vector<std::string>::const_iterator find(std::string_view name) const;

    std::vector<std::string> lines_;
};

} // namespace dravik
