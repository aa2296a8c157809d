#pragma once

#include <string>
#include <vector>

namespace dravik {

// The provider's answer to a change that failed.
enum class ResolverResponse : int { rrSkip, rrAbort, rrMerge, rrApply, rrIgnore };

// One record of the errors packet that AS_ApplyUpdates returns.
struct UpdateErrorRecord {
    int recordNo = 0; // ERROR_RECORDNO: position in Delta of the failed record, from 1
    int response = 0; // ERROR_RESPONSE: the ResolverResponse plus 1
    std::string message; // ERROR_MESSAGE
    std::string context; // ERROR_CONTEXT
    int category = 1; // ERROR_CATEGORY
    int code = 0; // ERROR_CODE

    bool operator==(const UpdateErrorRecord&) const = default;
};

using ErrorsPacket = std::vector<UpdateErrorRecord>;

inline int errorResponse(ResolverResponse response)
{
    return static_cast<int>(response) + 1;
}

} // namespace dravik
