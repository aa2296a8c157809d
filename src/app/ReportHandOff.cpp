/*
 * Hands a result set to a library in a fixed order. It writes the exchange file naming the layout
 * and result paths, then saves the rows to the result path. Only then does it load the library and
 * call its ShowForm, which reads both.
 */
#include "app/ReportHandOff.h"

#include "app/EDLLLoadError.h"
#include "packet/ExchangeFile.h"
#include "platform/DynamicLibrary.h"
#include "platform/IniFile.h"
#include "report/ResultSetFile.h"

namespace exchangefile = dravik::exchangefile;

ReportHandOff::ReportHandOff(dravik::ProgramFolders folders, std::string library)
    : folders_(std::move(folders))
    , library_(std::move(library))
{
}

void ReportHandOff::print(
    dravik::ClientDataSet& data, const std::string& currentTableName, const dravik::CodePage& codePage)
{
    // Set before any step that can throw, so layoutPath() names the attempted layout even when
    // print fails later.
    layoutPath_ = folders_.settings + "rtm/" + currentTableName + ".rtm";
    const std::string resultPath = folders_.exchange + std::string(exchangefile::kResultFileName);
    // Makes the folders before any file is written into the exchange folder.
    folders_.prepare();
    writeExchangeFile(resultPath);
    dravik::SavePacketFile(resultPath, data, &codePage);
    callLibrary();
}

void ReportHandOff::writeExchangeFile(const std::string& resultPath) const
{
    dravik::IniFile exchange(folders_.exchange + std::string(exchangefile::kFileName));
    exchange.writeString(exchangefile::kSection, exchangefile::kLayoutKey, layoutPath_);
    exchange.writeString(exchangefile::kSection, exchangefile::kResultKey, resultPath);
}

void ReportHandOff::callLibrary() const
{
    std::optional<dravik::DynamicLibrary> library;
    try {
        // Only the load sits inside the try, so only a load failure becomes EDLLLoadError. The
        // optional lets the library be destroyed when callLibrary leaves, including when ShowForm
        // throws.
        library.emplace(library_);
    } catch (const dravik::DynamicLibraryError&) {
        throw EDLLLoadError("Unable to Load DLL");
    }
    // Without the export there is nothing to call; the library is unloaded all the same.
    if (const auto showForm = library->function<void (*)()>("ShowForm"))
        showForm();
}
