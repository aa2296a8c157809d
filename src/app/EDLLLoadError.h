#pragma once

#include "platform/Error.h"

// "Unable to Load DLL": the report-preview library could not be loaded.
class EDLLLoadError : public dravik::Error {
public:
    using dravik::Error::Error;
};
