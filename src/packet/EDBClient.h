#pragma once

#include "platform/Error.h"

namespace dravik {

// A failure of the result set's data store or its packet writer: a status
// code and its text.
class EDBClient : public Error {
public:
    static constexpr int kInsufficientMemory = 9473;
    static constexpr int kOperationNotApplicable = 10756;
    static constexpr int kMismatchInDatapacket = 16389;

    explicit EDBClient(int code);

    int code() const noexcept { return code_; }

    // The text of a status code.
    static std::string textOf(int code);

private:
    int code_;
};

// Bytes that are not one well-formed data packet.
class EPacketFormat : public Error {
public:
    using Error::Error;
};

} // namespace dravik
