// The real report-preview library, loaded as the program loads it, from a
// folder of its own that holds "rpttemp.ini" and the result file.
#include "FirstPaint.h"
#include "PreviewApplication.h"
#include "PreviewPackets.h"
#include "ScratchFolder.h"
#include "platform/DynamicLibrary.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace dravik {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Runs `command` through the shell and returns everything it wrote to standard output. An empty
// string comes back when popen fails, and the command's exit status is never looked at. Callers
// put file paths in single quotes so that spaces in the scratch folder survive the shell.
std::string commandOutput(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    // fread returns 0 both at end of output and on a read error, so either one ends the loop with
    // whatever was read so far.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

// What the preview window showed while the test looked at it.
struct Seen {
    // Text of the "PageNumber" label, for example "Page 1 of 3".
    QString pageNumber;
    // The status bar's current message, which is empty when the preview has nothing to report.
    QString status;
    // Text of the "Message" label, which stays empty when the window has no such child.
    QString message;
    // Whether the "Print" button was enabled when the window was first looked at.
    bool printEnabled = false;
};

// Each test gets a fresh ScratchFolder. ShowForm is always called on the copy of the library
// inside that folder, next to the .ini files the tests write there.
class RptPreviewLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        // Called first, before any widget, timer or dialog is used.
        application();
        // fs::copy_file throws if the target already exists. The folder is new for each test, so
        // this runs once per folder.
        fs::copy_file(RPT_PREVIEW_LIBRARY, folder / "libRptPreview.so");
        // The code page is given as BIG5, which the layout headings written by the tests are
        // encoded in. Lines end in CRLF, like every .ini written here.
        writeBytes(folder / "dravik.ini", "[Options]\r\nCodePage=BIG5\r\n");
    }

    // Rewrites "rpttemp.ini" from scratch on each call, so a loop can point the library at a new
    // layout or result file between two ShowForm calls. An empty `data` yields "tempfile=" with no
    // value.
    void writeExchange(const std::string& layout, const std::string& data)
    {
        writeBytes(folder / "rpttemp.ini", "[rpttemp]\r\npath=" + layout + "\r\ntempfile=" + data + "\r\n");
    }

    // Calls ShowForm; `look` runs inside its modal window, which is then closed.
    Seen showForm(const std::function<void(QWidget&)>& look = {})
    {
        Seen seen;
        // A zero-time single shot only runs once an event loop turns. Here that is ShowForm's own
        // modal loop, so the lambda looks at the window while ShowForm is still blocked. `seen` is
        // captured by reference and filled in there.
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window || window->objectName() != "PreviewWindow") {
                // A non-fatal failure is used because a fatal assertion would only leave this
                // lambda, not the test.
                ADD_FAILURE() << "no preview window";
                return;
            }
            // The four fields are read before `look` runs. Seen therefore holds the window's first
            // state, not the state after any clicks `look` makes.
            seen.pageNumber = window->findChild<QLabel*>("PageNumber")->text();
            seen.status = window->findChild<QStatusBar*>("StatusLine")->currentMessage();
            if (auto* message = window->findChild<QLabel*>("Message"))
                seen.message = message->text();
            seen.printEnabled = window->findChild<QPushButton*>("Print")->isEnabled();
            if (look)
                look(*window);
            // Closing the window ends its modal loop, which lets ShowForm return.
            window->findChild<QPushButton*>("Close")->click();
        });
        DynamicLibrary library(folder / "libRptPreview.so");
        // EXPECT_NE is non-fatal, so a missing symbol still returns an empty Seen. The call is
        // skipped because the pointer is null.
        auto* showForm = reinterpret_cast<void (*)()>(library.symbol("ShowForm"));
        EXPECT_NE(showForm, nullptr);
        if (showForm)
            showForm();
        return seen;
    }

    // Presses "Export PDF…" and answers its file dialog with `pdf`.
    static void exportPdf(QWidget& window, const std::string& pdf)
    {
        // The answer is queued before the click, because the click opens a modal file dialog and
        // does not return until that dialog closes. `pdf` is copied into the lambda so it outlives
        // this function's reference parameter.
        QTimer::singleShot(0, [pdf] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The file name is set before accepting, so the dialog returns that path as the one
            // chosen.
            dialog->selectFile(QString::fromStdString(pdf));
            static_cast<QDialog*>(dialog)->accept(); // as its Save button does
        });
        window.findChild<QPushButton*>("ExportPdf")->click();
    }

    ScratchFolder folder;
};

TEST_F(RptPreviewLibrary, RendersTheSavedResultToPdf)
{
    // Every test writes the packet to the same name, "temp.cds". writeExchange then names that
    // file as the result to show.
    const Bytes packet = customerPacket(120);
    writeBytes(folder / "temp.cds", std::string(packet.begin(), packet.end()));
    // The "rtm" folder must exist before the layout file can be written into it.
    fs::create_directory(folder / "rtm");
    writeBytes(folder / "rtm/CUSTOMER.rtm",
        "[Report]\r\nTitle=Customer list\r\nColumns=ID,NAME,AMOUNT,DAY,NOTE\r\n[Column NAME]\r\n"
        "Heading=\xA6\x57\xBA\xD9\r\n"); // 名稱
    writeExchange(folder / "rtm/CUSTOMER.rtm", folder / "temp.cds");

    const std::string pdf = folder / "report.pdf";
    // `look` moves to page 2 and checks that the label follows, then exports. `seen.pageNumber`
    // was read before the click, so it still says page 1.
    const Seen seen = showForm([&](QWidget& window) {
        window.findChild<QPushButton*>("NextPage")->click();
        EXPECT_EQ(window.findChild<QLabel*>("PageNumber")->text(), "Page 2 of 3");
        exportPdf(window, pdf);
    });
    EXPECT_EQ(seen.pageNumber, "Page 1 of 3");
    // An empty status means the layout was taken without any complaint.
    EXPECT_EQ(seen.status, "");
    ASSERT_TRUE(fs::exists(pdf));

    // "-layout" keeps the page's columns on their lines, and "-" sends the text to standard
    // output, where commandOutput collects it. Only the first 2000 characters go into a failure
    // message.
    const std::string text = commandOutput("pdftotext -layout '" + pdf + "' -");
    for (const char* expected : { "Customer list", "名稱", "AMOUNT", "中文報表", "Customer 1", "-50.00",
             "2024-02-29", "(MEMO)", "Page 1 of 3", "Page 3 of 3", "120" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text.substr(0, 2000);
    const std::string pages = commandOutput("pdfinfo '" + pdf + "' | grep '^Pages:'");
    // The page count is read from the first digit after "Pages:" in pdfinfo's output.
    EXPECT_EQ(std::atoi(pages.c_str() + pages.find_first_of("0123456789")), 3) << pages;
    // One page as a picture, to look at by eye: build/preview-page1.png
    commandOutput("pdftoppm -png -r 60 -f 1 -l 1 '" + pdf + "' " + PREVIEW_PICTURE);
}

// "Whole page" fits the page into the room it has from the first frame on:
// one side fills the room, neither goes past it.
TEST_F(RptPreviewLibrary, TheFirstFrameShowsTheWholePageFittingTheWindow)
{
    const Bytes packet = customerPacket(120);
    writeBytes(folder / "temp.cds", std::string(packet.begin(), packet.end()));
    writeExchange(folder / "rtm/CUSTOMER.rtm", folder / "temp.cds");
    // Created before ShowForm, so it is already in place when the first frame is painted.
    const FirstPaint frame(QStringLiteral("Page"));
    showForm([&](QWidget& window) {
        EXPECT_EQ(window.findChild<QComboBox*>("Zoom")->currentText(), "Whole page");
        // qWaitFor keeps processing events until the frame is seen or its timeout passes. Waiting
        // inside `look` keeps the preview window open during that time.
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.seen(); }));
    });
    ASSERT_TRUE(frame.seen());
    // Checked after the window has closed, on what `frame` recorded.
    EXPECT_TRUE(frame.fitsItsRoom());
}

// The print dialog answered as a user prints to a file: the printer "Print to
// File (PDF)", a file name, pages 2 to 3.
void printPagesTwoToThree(const std::string& pdf)
{
    // Runs from a timer inside QPrintDialog's modal loop. Each ASSERT here returns from this
    // function only, which leaves the dialog open.
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // The dialog's widgets are found by object name. If a name is not found, findChild returns
    // null.
    auto* printers = dialog->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    // findText gives -1 when no printer has this name, and ASSERT_GE stops the function in that
    // case.
    const int toFile = printers->findText("Print to File (PDF)");
    ASSERT_GE(toFile, 0);
    printers->setCurrentIndex(toFile);
    dialog->findChild<QLineEdit*>("filename")->setText(QString::fromStdString(pdf));
    dialog->findChild<QRadioButton*>("printRange")->setChecked(true);
    dialog->findChild<QSpinBox*>("from")->setValue(2);
    dialog->findChild<QSpinBox*>("to")->setValue(3);
    // Clicking Ok accepts the dialog, which then prints to `pdf`.
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

TEST_F(RptPreviewLibrary, PrintsTheChosenPagesThroughThePrintDialog)
{
    const Bytes packet = customerPacket(120);
    writeBytes(folder / "temp.cds", std::string(packet.begin(), packet.end()));
    // Neither "rtm" nor "rtm/.rtm" exists here, so the default layout is used. It still lays out
    // three pages.
    writeExchange(folder / "rtm/.rtm", folder / "temp.cds");
    const std::string pdf = folder / "printed.pdf";
    QString status;
    showForm([&](QWidget& window) {
        // Queued before the click so that it answers the print dialog the click opens. The status
        // is read once the click returns, after printing.
        QTimer::singleShot(0, [&] { printPagesTwoToThree(pdf); });
        window.findChild<QPushButton*>("Print")->click();
        status = window.findChild<QStatusBar*>("StatusLine")->currentMessage();
    });
    EXPECT_EQ(status, "Printed pages 2 to 3.");
    ASSERT_TRUE(fs::exists(pdf));
    const std::string pages = commandOutput("pdfinfo '" + pdf + "' | grep '^Pages:'");
    EXPECT_EQ(std::atoi(pages.c_str() + pages.find_first_of("0123456789")), 2) << pages;
    const std::string text = commandOutput("pdftotext -layout '" + pdf + "' -");
    for (const char* expected : { "Page 2 of 3", "Page 3 of 3", "120" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // Page 1 must be absent, which proves the page range was honoured and not just the printer
    // choice.
    EXPECT_EQ(text.find("Page 1 of 3"), std::string::npos);
}

TEST_F(RptPreviewLibrary, MissingLayoutShowsTheDefaultAndSaysSo)
{
    const Bytes packet = customerPacket(2);
    writeBytes(folder / "temp.cds", std::string(packet.begin(), packet.end()));
    // The "rtm" folder is never created, so the layout path names nothing.
    writeExchange(folder / "rtm/.rtm", folder / "temp.cds");
    const Seen seen = showForm();
    EXPECT_EQ(seen.pageNumber, "Page 1 of 1");
    EXPECT_EQ(seen.status.toStdString(),
        "No layout file " + folder / "rtm/.rtm" + ": the default layout is shown.");
}

TEST_F(RptPreviewLibrary, AnUnusableLayoutShowsTheDefaultAndSaysWhy)
{
    const Bytes packet = customerPacket(2);
    writeBytes(folder / "temp.cds", std::string(packet.begin(), packet.end()));
    fs::create_directory(folder / "rtm");
    // Two layouts the library refuses: an unknown Orientation value, and a Columns list naming
    // PRICE. Only the start and end of the status are compared, because the reason in between
    // differs between the two.
    for (const char* layout :
        { "[Report]\r\nOrientation=Sideways\r\n", "[Report]\r\nColumns=ID,PRICE\r\n" }) {
        writeBytes(folder / "rtm/CUSTOMER.rtm", layout);
        writeExchange(folder / "rtm/CUSTOMER.rtm", folder / "temp.cds");
        const Seen seen = showForm();
        EXPECT_EQ(seen.pageNumber, "Page 1 of 1") << layout;
        // A bad layout still leaves the result printable with the default layout.
        EXPECT_TRUE(seen.printEnabled) << layout;
        EXPECT_TRUE(
            seen.status.startsWith(QString::fromStdString("The layout file " + folder / "rtm/CUSTOMER.rtm")))
            << seen.status.toStdString();
        EXPECT_TRUE(seen.status.endsWith("the default layout is shown.")) << seen.status.toStdString();
    }
}

TEST_F(RptPreviewLibrary, BadResultFilesAreShownAsMessages)
{
    const Bytes good = customerPacket(5);
    struct Case {
        const char* name;
        // The "missing" case relies on this being empty, so that no file is written and the path
        // names nothing.
        std::string bytes; // nothing: no file
        const char* message;
    };
    for (const Case& c : { Case { "missing", "", "Cannot open file" },
             Case { "truncated", std::string(good.begin(), good.end() - 3),
                 "Mismatch in datapacket: the packet ends inside a row." },
             Case { "not a packet", std::string(40, 'x'),
                 "Mismatch in datapacket: the magic number is wrong." } }) {
        // Each case has its own file name, so a file left by an earlier case is never read.
        const std::string data = folder / (std::string(c.name) + ".cds");
        if (!c.bytes.empty())
            writeBytes(data, c.bytes);
        // The layout "rtm/X.rtm" does not exist, which does not matter here because the result
        // file fails first.
        writeExchange(folder / "rtm/X.rtm", data);
        const Seen seen = showForm();
        EXPECT_TRUE(seen.message.startsWith("The result cannot be shown. ")) << c.name;
        EXPECT_TRUE(seen.message.contains(c.message)) << c.name << ": " << seen.message.toStdString();
        // Print stays disabled whenever the result could not be shown.
        EXPECT_FALSE(seen.printEnabled) << c.name;
    }
    // An empty tempfile value gives its own message and names no path.
    writeExchange(folder / "rtm/X.rtm", "");
    EXPECT_EQ(showForm().message, "The exchange file names no result file.");
}

// Named pipes where the library reads would hold the program's window in
// open() for ever: each is named, and the report shows where it can.
TEST_F(RptPreviewLibrary, NamedPipesAreNeverWaitedOn)
{
    const Bytes packet = customerPacket(2);
    writeBytes(folder / "temp.cds", std::string(packet.begin(), packet.end()));
    fs::create_directory(folder / "rtm");
    // Named pipes stand at the layout path, at a result path and at "dravik.ini". The old
    // "dravik.ini" is removed first, because mkfifo fails on a path that already exists.
    ASSERT_EQ(::mkfifo((folder / "rtm/CUSTOMER.rtm").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "pipe.cds").c_str(), 0600), 0);
    fs::remove(folder / "dravik.ini");
    ASSERT_EQ(::mkfifo((folder / "dravik.ini").c_str(), 0600), 0);
    // The reason text every pipe case must contain.
    const std::string notRegular = "It is a named pipe, not a regular file";

    writeExchange(folder / "rtm/CUSTOMER.rtm", folder / "temp.cds");
    // A piped layout falls back to the default layout and shows one page. The status repeats the
    // layout path twice: once in its own words and once in the open error.
    Seen seen = showForm();
    EXPECT_EQ(seen.pageNumber, "Page 1 of 1");
    EXPECT_EQ(seen.status.toStdString(),
        "The layout file " + folder / "rtm/CUSTOMER.rtm" + " cannot be used (Cannot open file \""
            + folder / "rtm/CUSTOMER.rtm" + "\". " + notRegular + "): the default layout is shown.");

    // A piped result is shown as a message, and Print is disabled.
    writeExchange(folder / "rtm/CUSTOMER.rtm", folder / "pipe.cds");
    seen = showForm();
    EXPECT_EQ(seen.message.toStdString(),
        "The result cannot be shown. Cannot open file \"" + folder / "pipe.cds" + "\". " + notRegular);
    EXPECT_FALSE(seen.printEnabled);

    fs::remove(folder / "rpttemp.ini");
    // With "rpttemp.ini" itself a pipe, no preview window opens, so showForm cannot be used. Its
    // timer would find no "PreviewWindow". The test instead answers a QMessageBox from its own
    // timer and calls ShowForm directly.
    ASSERT_EQ(::mkfifo((folder / "rpttemp.ini").c_str(), 0600), 0);
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        // Closing the box ends its modal loop, so ShowForm returns.
        box->close();
    });
    DynamicLibrary library(folder / "libRptPreview.so");
    reinterpret_cast<void (*)()>(library.symbol("ShowForm"))();
    EXPECT_EQ(shown.toStdString(), "Cannot open file \"" + folder / "rpttemp.ini" + "\". " + notRegular);
}

} // namespace
} // namespace dravik
