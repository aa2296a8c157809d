#pragma once

#include "platform/CodePage.h"
#include "platform/LeadBytes.h"

#include <string>

namespace dravik::test {

// Makes a code set's double-byte characters the system's while it lives.
class SystemCodeSet {
public:
    explicit SystemCodeSet(const std::string& codeSet)
        : saved_(LeadBytes::system())
    {
        LeadBytes::setSystem(CodePage(codeSet).leadBytes());
    }
    SystemCodeSet(const SystemCodeSet&) = delete;
    SystemCodeSet& operator=(const SystemCodeSet&) = delete;
    ~SystemCodeSet() { LeadBytes::setSystem(saved_); }

private:
    LeadBytes saved_;
};

} // namespace dravik::test
