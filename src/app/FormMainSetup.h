#pragma once

#include "app/ConsoleStarter.h"
#include "app/ErrorDisplay.h"
#include "app/FileQuestion.h"
#include "app/YesNoQuestion.h"
#include "platform/ExecutableFolder.h"
#include "platform/PrivateFolder.h"

#include <chrono>
#include <string>

// What the main window takes from its surroundings; tests replace it.
struct FormMainSetup {
    // Where "dravik.ini", "DBLIST" and "DBIPLIST" lie, ending with "/".
    std::string executableFolder = dravik::executableFolder();
    // The stand-in for drive C:, where the batch scripts lie; the embedded
    // engine's lock folder "firebird" lies in it too.
    std::string privateFolder = dravik::PrivateFolder::defaultPath();
    // Empty: the modal error box.
    ErrorDisplay showError;
    // A handler's own message. Empty: the plain modal box.
    ErrorDisplay showMessage;
    // The report-preview library Print loads; the bare name is found next to
    // the executable.
    std::string reportLibrary = "libRptPreview.so";
    // A handler's own message about a failure, with its detail. Empty: the plain modal box.
    FailureDisplay showFailure;
    // A change the write-back could not make. Empty: the warning box.
    ErrorDisplay showWarning;
    // Asks before pending changes are dropped. Empty: the question box.
    YesNoQuestion askYesNo;
    // How long a load of rows runs before its progress display shows.
    std::chrono::milliseconds loadProgressDelay { 500 };
    // Runs one of the window's file dialogs. Empty: the dialog runs modally.
    FileQuestion askFileName;
    // Starts the batch runner of the maintenance commands. Empty: detached.
    ConsoleStarter startConsole;
};
