#pragma once

#include "ErrorDisplay.h"
#include "ExecutableFolder.h"

#include <string>

// What the main window takes from its surroundings; tests replace it.
struct FormMainSetup {
    // Where the settings and history files lie, ending with "/".
    std::string executableFolder = dravik::executableFolder();
    // Empty: the modal error box.
    ErrorDisplay showError;
};
