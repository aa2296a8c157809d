#include "app/ReportHandOff.h"

#include "app/EDLLLoadError.h"
#include "platform/DynamicLibrary.h"
#include "platform/IniFile.h"
#include "report/ResultSetFile.h"

ReportHandOff::ReportHandOff(std::string programFolder, std::string library)
    : folder_(std::move(programFolder))
    , library_(std::move(library))
{
}

void ReportHandOff::print(
    dravik::ClientDataSet& data, const std::string& currentTableName, const dravik::CodePage& codePage)
{
    layoutPath_ = folder_ + "rtm/" + currentTableName + ".rtm";
    const std::string resultPath = folder_ + "temp.cds";
    writeExchangeFile(resultPath);
    dravik::SavePacketFile(resultPath, data, &codePage);
    callLibrary();
}

void ReportHandOff::writeExchangeFile(const std::string& resultPath) const
{
    dravik::IniFile exchange(folder_ + "rpttemp.ini");
    exchange.writeString("rpttemp", "path", layoutPath_);
    exchange.writeString("rpttemp", "tempfile", resultPath);
}

void ReportHandOff::callLibrary() const
{
    std::optional<dravik::DynamicLibrary> library;
    try {
        library.emplace(library_);
    } catch (const dravik::DynamicLibraryError&) {
        throw EDLLLoadError("Unable to Load DLL");
    }
    // Without the export there is nothing to call; the library is unloaded all the same.
    if (const auto showForm = library->function<void (*)()>("ShowForm"))
        showForm();
}
