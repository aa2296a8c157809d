// Print through the window's real button, with a result opened through a
// provider over rows held by the test, and stand-ins for the report library
// that record how they are used, or the real library.
#include "FormMainFixture.h"
#include "PermissionChecks.h"
#include "ResultSetFixture.h"
#include "ScopedEnvironment.h"
#include "ScratchFolder.h"
#include "app/CatalogPane.h"
#include "app/ImageButton.h"
#include "packet/PacketFile.h"
#include "packet/PacketValues.h"
#include "platform/DynamicLibrary.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

using namespace dravik;
namespace fs = std::filesystem;

class FormMainPrintTest : public FormMainFixture {
protected:
    // The window over `folder`, Print loading a copy of `library` kept there;
    // `beforeWindow` runs once the copy is in place.
    void createWith(const std::string& library, const std::function<void()>& beforeWindow = {})
    {
        const std::string copy = inFolder("report-library.so").toStdString();
        fs::copy_file(library, copy);
        reportLibrary = copy;
        if (beforeWindow)
            beforeWindow();
        create();
        provider.fields = { fieldDef("ID", FieldType::ftInteger, 0, true),
            fieldDef("NAME", FieldType::ftString, 20), fieldDef("NOTE", FieldType::ftMemo) };
        provider.rows
            = { { "1", "Ann", std::nullopt }, { "2", "Bob", "memo" }, { "3", "Cid", std::nullopt } };
        form->ClientDataSet1.setProvider(&provider);
        // The rows come from memory, not through the window's connection.
        form->ClientDataSet1.setLoadRunner({});
        // A plain apply in place of the window's write-back.
        form->ClientDataSet1.setAfterPost({});
        form->ClientDataSet1.setAfterPost([](ClientDataSet& data) { data.apply(0); });
        form->catalogPane->CurrentTableName = "CUSTOMER";
    }

    void print() { QTest::mouseClick(form->SpeedButton5, Qt::LeftButton); }
    QByteArray calls() const { return readBytes(inFolder("calls.log")); }
    std::string path(const char* name) const { return inFolder(name).toStdString(); }

    // The rows the library received, as "ID NAME" texts.
    QStringList savedRows() const
    {
        const DataPacket packet = readPacketFile(path("seen-temp.cds"));
        QStringList rows;
        for (std::size_t r = 0; r < packet.rowCount(); ++r) {
            const auto id = fromLittleEndian<std::int32_t>(packet.value(r, 0).bytes);
            const auto name = packet.value(r, 1).bytes;
            rows << QString::number(id) + " "
                    + QString::fromLatin1(reinterpret_cast<const char*>(name.data()), name.size());
        }
        return rows;
    }

    MemoryProvider provider;
};

TEST_F(FormMainPrintTest, HandsTheResultOverThroughTheExchangeFileAndUnloadsTheLibrary)
{
    createWith(RECORDING_LIBRARY);
    form->ClientDataSet1.open();
    writeBytes(inFolder("rpttemp.ini"), "[Other]\r\nkey=1\r\n[rpttemp]\r\npath=old\r\nextra=kept\r\n");
    print();

    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(calls(), "loaded\nShowForm\nunloaded\n");
    const QByteArray F = (folder.path() + "/").toUtf8();
    EXPECT_EQ(readBytes(inFolder("seen-rpttemp.ini")),
        "[Other]\r\nkey=1\r\n[rpttemp]\r\npath=" + F + "rtm/CUSTOMER.rtm\r\nextra=kept\r\ntempfile=" + F
            + "temp.cds\r\n");
    EXPECT_EQ(savedRows(), (QStringList { "1 Ann", "2 Bob", "3 Cid" }));

    print(); // loaded anew, and the files written again
    EXPECT_EQ(calls(), "loaded\nShowForm\nunloaded\nloaded\nShowForm\nunloaded\n");
}

TEST_F(FormMainPrintTest, BeforeAnyTableClickTheLayoutIsNamedOnlyByItsExtension)
{
    createWith(RECORDING_LIBRARY);
    form->catalogPane->CurrentTableName.clear();
    print();
    EXPECT_TRUE(readBytes(inFolder("seen-rpttemp.ini"))
                    .contains("path=" + (folder.path() + "/rtm/.rtm\r\n").toUtf8()));
}

TEST_F(FormMainPrintTest, AnEditInProgressIsPostedAndWrittenBackFirst)
{
    createWith(RECORDING_LIBRARY);
    ClientDataSet& data = form->ClientDataSet1;
    data.open();
    data.next();
    data.edit();
    data.fieldByName("NAME").setText("Abe");
    print();
    EXPECT_EQ(data.state(), ClientDataSet::State::browse);
    EXPECT_EQ(provider.applied.size(), 1u);
    EXPECT_EQ(savedRows(), (QStringList { "1 Ann", "2 Abe", "3 Cid" }));
}

TEST_F(FormMainPrintTest, AClosedResultSetKeepsAnOlderFileAndTheLibraryIsStillCalled)
{
    createWith(RECORDING_LIBRARY);
    print();
    EXPECT_FALSE(fs::exists(path("temp.cds")));
    EXPECT_EQ(calls(), "loaded\nShowForm\nunloaded\n");
    writeBytes(inFolder("temp.cds"), "earlier");
    print();
    EXPECT_EQ(readBytes(inFolder("seen-temp.cds")), "earlier");
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FormMainPrintTest, LibraryThatCannotBeLoadedOrHasNoExportOrFails)
{
    struct Case {
        const char* name;
        std::string library;
        QStringList errors;
        QByteArray calls;
    };
    for (const Case& c : {
             Case { "missing", "", { "Unable to Load DLL." }, "<missing>" },
             Case { "no export", WITHOUT_SHOW_FORM_LIBRARY, {}, "loaded\nunloaded\n" },
             Case { "failing export", FAILING_LIBRARY, { "The report failed." },
                 "loaded\nShowForm\nunloaded\n" },
         }) {
        SCOPED_TRACE(c.name);
        QTemporaryDir other;
        fs::path library = other.filePath("none.so").toStdString();
        if (!c.library.empty())
            fs::copy_file(c.library, library = other.filePath("library.so").toStdString());
        reportLibrary = library.string();
        create(other.path());
        form->ClientDataSet1.setProvider(&provider);
        print();
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(readBytes(other.filePath("calls.log")), c.calls);
        EXPECT_TRUE(fs::exists(other.filePath("rpttemp.ini").toStdString()));
        errors.clear();
        form.reset();
    }
}

TEST_F(FormMainPrintTest, FailedFilesStopThePrintBeforeTheLibrary)
{
    createWith(RECORDING_LIBRARY);
    form->ClientDataSet1.open();
    fs::create_directory(path("temp.cds"));
    print();
    EXPECT_EQ(errors,
        QStringList {
            "Cannot create file \"" + inFolder("temp.cds") + "\". It is a folder, not a regular file." });
    EXPECT_EQ(calls(), "<missing>");

    errors.clear();
    fs::remove(path("temp.cds"));
    provider.fields[1].name = "RowState"; // a name the packet writer refuses
    form->ClientDataSet1.close();
    form->ClientDataSet1.open();
    print();
    EXPECT_EQ(errors, QStringList { "Operation not applicable." });
    EXPECT_EQ(readBytes(inFolder("temp.cds")), "");
    EXPECT_EQ(calls(), "<missing>");
}

// Links at the names Print writes would lead the results to files elsewhere:
// each link is replaced by the file, and what it led to stays as it was.
TEST_F(FormMainPrintTest, LinksAtTheExchangeAndResultNamesAreReplaced)
{
    createWith(RECORDING_LIBRARY);
    form->ClientDataSet1.open();
    const QTemporaryDir elsewhere;
    for (const char* name : { "rpttemp.ini", "temp.cds" }) {
        writeBytes(elsewhere.filePath(name), "precious");
        fs::create_symlink(elsewhere.filePath(name).toStdString(), path(name));
    }
    print();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(savedRows(), (QStringList { "1 Ann", "2 Bob", "3 Cid" }));
    for (const char* name : { "rpttemp.ini", "temp.cds" }) {
        EXPECT_EQ(readBytes(elsewhere.filePath(name)), "precious") << name;
        EXPECT_EQ(fs::symlink_status(path(name)).type(), fs::file_type::regular) << name;
        EXPECT_EQ(fs::status(path(name)).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
}

// A named pipe at a name Print writes would hold the window in open() for
// ever; it is refused like a folder, and nothing after it runs.
TEST_F(FormMainPrintTest, ExchangeOrResultFileThatIsNoFileStopsThePrintAtOnce)
{
    createWith(RECORDING_LIBRARY);
    form->ClientDataSet1.open();
    const struct {
        const char* name;
        bool pipe;
        QString error;
    } cases[] = {
        { "rpttemp.ini", false, "Unable to write to %1. It is a folder, not a regular file." },
        { "rpttemp.ini", true, "Unable to write to %1. It is a named pipe, not a regular file." },
        { "temp.cds", true, "Cannot create file \"%1\". It is a named pipe, not a regular file." },
    };
    for (const auto& c : cases) {
        if (c.pipe)
            ASSERT_EQ(::mkfifo(path(c.name).c_str(), 0600), 0);
        else
            fs::create_directory(path(c.name));
        print();
        EXPECT_EQ(errors, QStringList { c.error.arg(inFolder(c.name)) }) << c.name;
        EXPECT_EQ(fs::exists(path("temp.cds")), std::string(c.name) == "temp.cds") << c.name;
        EXPECT_EQ(calls(), "<missing>") << c.name;
        errors.clear();
        fs::remove(path(c.name));
    }
}

// The real library reads the layout; one that is a named pipe is named as
// unusable and the default layout shows.
TEST_F(FormMainPrintTest, ALayoutThatIsANamedPipeIsReportedAndTheReportStillShows)
{
    createWith(RPT_PREVIEW_LIBRARY);
    form->ClientDataSet1.open();
    fs::create_directory(path("rtm"));
    ASSERT_EQ(::mkfifo(path("rtm/CUSTOMER.rtm").c_str(), 0600), 0);
    std::string notice;
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr);
        notice = preview->findChild<QStatusBar*>("StatusLine")->currentMessage().toStdString();
        preview->findChild<QPushButton*>("Close")->click();
    });
    print();
    EXPECT_EQ(errors, QStringList());
    const std::string layout = path("rtm/CUSTOMER.rtm");
    EXPECT_EQ(notice,
        "The layout file " + layout + " cannot be used (Cannot open file \"" + layout
            + "\". It is a named pipe, not a regular file): the default layout is shown.");
}

TEST_F(FormMainPrintTest, TheRealLibraryShowsTheResultAndReturns)
{
    createWith(RPT_PREVIEW_LIBRARY);
    form->ClientDataSet1.open();
    std::string pageNumber, title; // copies: the library's texts go with it
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr);
        pageNumber = preview->findChild<QLabel*>("PageNumber")->text().toStdString();
        title = preview->windowTitle().toStdString();
        preview->findChild<QPushButton*>("Close")->click();
    });
    print();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(pageNumber, "Page 1 of 1");
    EXPECT_EQ(title, "Report preview");
}

// As installed: the program and the library in a folder the user cannot
// write. Both turn to the user's folders by the same rule, so the library
// finds what Print wrote there, and the layout in the user's "rtm/".
TEST_F(FormMainPrintTest, AReadOnlyProgramFolderPrintsThroughTheUsersFolders)
{
    const test::ScratchFolder user;
    test::ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", user / "config");
    environment.set("XDG_CACHE_HOME", user / "cache");
    fs::create_directories(user / "config/dravik/rtm");
    test::writeBytes(user / "config/dravik/rtm/CUSTOMER.rtm", "[Report]\r\nColumns=ID,NAME\r\n");
    const std::string programFolder = folder.path().toStdString();
    const struct WritableAgain {
        std::string path;
        ~WritableAgain() { ::chmod(path.c_str(), 0700); }
    } writableAgain { programFolder };
    const test::PermissionChecks permissions; // root could write anywhere
    createWith(RPT_PREVIEW_LIBRARY, [&] { ::chmod(programFolder.c_str(), 0555); });
    form->ClientDataSet1.open();

    std::string pageNumber, notice;
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr);
        pageNumber = preview->findChild<QLabel*>("PageNumber")->text().toStdString();
        notice = preview->findChild<QStatusBar*>("StatusLine")->currentMessage().toStdString();
        preview->findChild<QPushButton*>("Close")->click();
    });
    print();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(pageNumber, "Page 1 of 1");
    EXPECT_EQ(notice, "") << "the layout in the user's folder was found";
    EXPECT_EQ(readBytes(QString::fromStdString(user / "cache/dravik/rpttemp.ini")),
        QByteArray::fromStdString("[rpttemp]\r\npath=" + user / "config/dravik/rtm/CUSTOMER.rtm"
            + "\r\ntempfile=" + user / "cache/dravik/temp.cds\r\n"));
    EXPECT_TRUE(fs::is_regular_file(user / "cache/dravik/temp.cds"));
    // The result and the paths are the user's alone.
    for (const char* name : { "cache/dravik", "cache/dravik/rpttemp.ini", "cache/dravik/temp.cds" }) {
        struct stat st { };
        ASSERT_EQ(::stat((user / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0077, 0u) << name;
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { "report-library.so" });
}

TEST_F(FormMainPrintTest, TheBareLibraryNameIsFoundBesideTheProgram)
{
    EXPECT_NO_THROW(DynamicLibrary("libRptPreview.so"));
}

} // namespace
