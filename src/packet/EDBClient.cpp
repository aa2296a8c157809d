/*
 * Maps the three known status codes to fixed texts and any other code to "Data store error
 * <code>."; the constructor keeps the code as well.
 */
#include "packet/EDBClient.h"

namespace dravik {

EDBClient::EDBClient(int code)
    : Error(textOf(code))
    , code_(code)
{
}

std::string EDBClient::textOf(int code)
{
    switch (code) {
    case kInsufficientMemory:
        return "Insufficient memory for this operation.";
    case kOperationNotApplicable:
        return "Operation not applicable.";
    case kMismatchInDatapacket:
        return "Mismatch in datapacket.";
    default:
        return "Data store error " + std::to_string(code) + ".";
    }
}

} // namespace dravik
