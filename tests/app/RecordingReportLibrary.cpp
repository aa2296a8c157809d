// Stands in for the report-preview library in the Print tests. It appends to
// "calls.log" beside itself when it is loaded, called and unloaded, and keeps
// copies of the exchange file and the result file as they were when called.
// Built three ways: as it is, without the export, and with an export that fails.
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

std::string folder()
{
    Dl_info info {};
    ::dladdr(reinterpret_cast<void*>(&folder), &info);
    return std::filesystem::path(info.dli_fname).parent_path().string() + "/";
}

void record(const char* event)
{
    std::ofstream(folder() + "calls.log", std::ios::app) << event << "\n";
}

__attribute__((constructor)) void loaded()
{
    record("loaded");
}

__attribute__((destructor)) void unloaded()
{
    record("unloaded");
}

} // namespace

#ifndef WITHOUT_SHOW_FORM
extern "C" __attribute__((visibility("default"))) void ShowForm()
{
    record("ShowForm");
    namespace fs = std::filesystem;
    std::error_code ignored;
    for (const char* name : { "rpttemp.ini", "temp.cds" })
        fs::copy_file(
            folder() + name, folder() + "seen-" + name, fs::copy_options::overwrite_existing, ignored);
#ifdef SHOW_FORM_FAILS
    throw std::runtime_error("The report failed");
#endif
}
#endif
