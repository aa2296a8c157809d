// The library's one export. The program calls it with no arguments after it
// has written "rpttemp.ini" and the result file, waits for it, and unloads the
// library right after: so everything here ends before it returns, and nothing
// escapes it. Texts are built at run time (no QStringLiteral in this library):
// Qt's caches may keep a text after the library's own data is gone.
#include "packet/ExchangeFile.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/ExecutableFolder.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolders.h"
#include "platform/RegularFile.h"
#include "report/preview/PreviewWindow.h"
#include "report/preview/ReportDocument.h"

#include <QApplication>
#include <QDate>
#include <QMessageBox>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>

extern "C" __attribute__((visibility("default"))) void ShowForm();

namespace dravik {
namespace {

// The folder this library was loaded from, ending with "/".
std::string libraryFolder()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&ShowForm), &info) == 0 || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    return folderOf(::realpath(info.dli_fname, resolved) ? resolved : info.dli_fname);
}

// The program's code page: the one its settings name, else the locale's.
CodePage codePageOf(const std::string& settingsFolder)
{
    namespace settings = programsettings;
    try {
        const IniFile ini(settingsFolder + std::string(settings::kFileName));
        return CodePage::system(ini.readString(settings::kOptionsSection, settings::kCodePageKey, ""));
    } catch (const std::exception&) {
        return CodePage(CodePage::localeCodeSet());
    }
}

void showReport()
{
    // The program lies in the same folder and chose its folders by the same rule.
    const ProgramFolders folders = ProgramFolders::choose(libraryFolder());
    const std::string exchangePath = folders.exchange + std::string(exchangefile::kFileName);
    // A pipe or the like would read as no file at all; say what it is instead.
    if (const std::string why = notRegularReason(exchangePath, true); !why.empty())
        throw EFOpenError("Cannot open file \"" + exchangePath + "\". " + why);
    const IniFile exchange(exchangePath);
    const std::string layoutPath = exchange.readString(exchangefile::kSection, exchangefile::kLayoutKey, "");
    const std::string dataPath = exchange.readString(exchangefile::kSection, exchangefile::kResultKey, "");
    const auto document = ReportDocument::load(
        layoutPath, dataPath, codePageOf(folders.settings), QDate::currentDate().toString(Qt::ISODate));
    PreviewWindow window(*document, QApplication::activeWindow());
    window.exec();
}

} // namespace
} // namespace dravik

void ShowForm()
{
    // A caller without an application object of its own gets one for the call.
    std::unique_ptr<QApplication> ownApplication;
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "RptPreview";
        static char* argv[] = { name, nullptr };
        ownApplication = std::make_unique<QApplication>(argc, argv);
    }
    try {
        dravik::showReport();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QString::fromUtf8("Report preview"), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QMessageBox::critical(
            nullptr, QString::fromUtf8("Report preview"), QString::fromUtf8("The report failed."));
    }
}
