#pragma once

#include <string>

namespace dravik::test {

// Names a TEST_P case after the `name` member of its parameter.
struct CaseName {
    template <typename Info> std::string operator()(const Info& testCase) const
    {
        return testCase.param.name;
    }
};

} // namespace dravik::test
