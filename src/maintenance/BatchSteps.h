#pragma once

#include "platform/Error.h"
#include "platform/PrivateFolder.h"

#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// A script line the batch runner does not run: an unknown drive or folder, a
// program named with a folder, scripts handing over to each other without end.
class EBatchScriptError : public Error {
public:
    using Error::Error;
};

// One command line of a script: the tool to start, the words it is given,
// and the folder it runs in (ending with "/").
struct BatchStep {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;
};

// The commands that running `launcher` (a name on drive C:, "c:\go.bat") runs,
// in order, read from the launcher and the script it hands over to. Of each
// line a leading "@" and blanks are dropped; empty and "rem" lines are
// skipped; "c:" and "cd\" go to the root of drive C: (the private folder),
// "cd\program Files\Firebird\FireBird_1_5\bin" to `toolsFolder`; a line naming
// a ".bat" file hands over to that script in the root of drive C:, and the
// rest of the calling script is not run, as a batch file does; any other line
// runs the tool it names from the current folder, with the words that follow
// (split by splitScriptLine). Before any folder line the root of drive C: is
// current. An empty `toolsFolder` (tools not found) makes the tools line an
// error. Errors: EBatchScriptError naming the script and line, EFOpenError
// for a script that cannot be read.
std::vector<BatchStep> readBatchSteps(
    const PrivateFolder& drive, std::string_view launcher, const std::string& toolsFolder);

} // namespace dravik
