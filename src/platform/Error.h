#pragma once

#include <stdexcept>
#include <string>

namespace dravik {

// Base of every failure the program reports; the message is shown to the user
// as it stands (the error display adds the closing full stop).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Cannot create file "%s". %s" / "Cannot open file "%s". %s"
class EFCreateError : public Error {
public:
    using Error::Error;
};

class EFOpenError : public Error {
public:
    using Error::Error;
};

// "Unable to write to %s"
class EIniFileException : public Error {
public:
    using Error::Error;
};

// Ends a handler without any message, after the handler showed its own.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

} // namespace dravik
