#pragma once

#include <linux/capability.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

namespace dravik::test {

// While it lives, file permissions hold for the calling thread even when the
// tests run as root: the rights to pass over them are taken from the thread's
// effective capabilities and given back at the end. Other threads keep
// theirs; without those rights (any other user) nothing changes.
class PermissionChecks {
public:
    PermissionChecks()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            throw std::runtime_error("capget failed");
        __user_cap_data_struct reduced[2] = { saved_[0], saved_[1] };
        reduced[0].effective
            &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        if (::syscall(SYS_capset, &header_, reduced) != 0)
            throw std::runtime_error("capset failed");
    }
    ~PermissionChecks() { ::syscall(SYS_capset, &header_, saved_); }
    PermissionChecks(const PermissionChecks&) = delete;
    PermissionChecks& operator=(const PermissionChecks&) = delete;

private:
    __user_cap_header_struct header_ { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct saved_[2] {};
};

} // namespace dravik::test
