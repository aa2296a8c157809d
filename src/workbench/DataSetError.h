#pragma once

#include "platform/Error.h"

#include <cstddef>
#include <string>

namespace dravik {

// A refused operation of the result set; the message is shown as it stands.
class EDataSetError : public Error {
public:
    using Error::Error;
};

// "Field '%s' must have a value": names the field so the grid can focus its column.
class ERequiredFieldError : public EDataSetError {
public:
    ERequiredFieldError(const std::string& fieldName, std::size_t fieldIndex)
        : EDataSetError("Field '" + fieldName + "' must have a value")
        , fieldIndex_(fieldIndex)
    {
    }

    std::size_t fieldIndex() const { return fieldIndex_; }

private:
    std::size_t fieldIndex_;
};

} // namespace dravik
