#pragma once

#include "platform/CodePage.h"
#include "platform/ProgramFolders.h"

#include <optional>
#include <string>

namespace dravik {
class ClientDataSet;
}

// "Print": hands the result set to the report-preview library. The exchange
// file "rpttemp.ini" names the layout file (in the settings folder's "rtm/")
// and the result file "temp.cds", both exchange files in the exchange folder;
// the library is loaded for the one call of its "ShowForm" and unloaded
// whatever happened.
class ReportHandOff {
public:
    // `library`: the name the library is loaded by; the bare name is found next
    // to the executable.
    ReportHandOff(dravik::ProgramFolders folders, std::string library);

    // Raises EPrivateFolderError when the exchange folder cannot be made,
    // EIniFileException, EFCreateError and EDBClient as the exchange and
    // result files fail, EDLLLoadError "Unable to Load DLL", and whatever
    // "ShowForm" lets out. A closed result set writes no result file.
    void print(
        dravik::ClientDataSet& data, const std::string& currentTableName, const dravik::CodePage& codePage);

    // The layout path of the last Print.
    const std::string& layoutPath() const { return layoutPath_; }

private:
    void writeExchangeFile(const std::string& resultPath) const;
    void callLibrary() const;

    dravik::ProgramFolders folders_;
    std::string library_;
    std::string layoutPath_;
};
