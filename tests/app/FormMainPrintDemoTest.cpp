// Print on the demo, as scripts/run.sh sets it up: the demo database opened
// through the embedded engine, the program's folder prepared by the demo's
// script, the real report-preview library beside the program.
#include "FirstPaint.h"
#include "FormMainFixture.h"
#include "app/ImageButton.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Fixture that builds the demo before the window exists. It creates the database, lets the demo's
// script fill the program folder, and puts the real preview library there, so the window starts
// over the same folder that the run script prepares.
class FormMainPrintDemo : public FormMainFixture {
protected:
    void SetUp() override
    {
        FormMainFixture::SetUp();
        const std::string scripts = std::string(DRAVIK_SOURCE_DIR) + "/scripts/";
        const std::string program = folder.path().toStdString();
        const std::string database = program + "/demo/DEMO.FDB";
        // The database is made first because demo-folder.sh is given its path. The single quotes
        // keep each path one shell argument even if it holds spaces. A non-zero exit stops SetUp
        // before create().
        ASSERT_EQ(std::system(("'" + scripts + "make-demo-db.sh' '" + database + "'").c_str()), 0);
        ASSERT_EQ(
            std::system(("'" + scripts + "demo-folder.sh' '" + program + "' '" + database + "'").c_str()), 0);
        fs::copy_file(RPT_PREVIEW_LIBRARY, program + "/libRptPreview.so");
        // reportLibrary must name the copy before create() so the window is built loading the
        // library from its own folder.
        reportLibrary = program + "/libRptPreview.so";
        create();
    }

    // What the preview showed; it is closed once its page has been painted.
    struct Preview {
        QString zoom;
        QString status;
        QImage firstFrame;
    };

    // The click on SpeedButton5 is expected to stay inside the modal preview until it closes. The
    // 10 ms timer runs within that modal loop and waits until the active modal widget is
    // "PreviewWindow" and the FirstPaint has caught a frame. It then records zoom, status and
    // frame into `seen` and clicks Close, so `seen` is filled by the time the click returns.
    Preview printAndLook(const dravik::test::FirstPaint& frame)
    {
        Preview seen;
        // Parented to the form, so the timer goes with the window even if the preview never
        // appears.
        auto* poll = new QTimer(form.get());
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window || window->objectName() != "PreviewWindow" || frame.window().isNull())
                return;
            // Stopped before deleteLater so no second timeout reads the window while it is
            // closing.
            poll->stop();
            poll->deleteLater();
            seen.zoom = window->findChild<QComboBox*>("Zoom")->currentText();
            seen.status = window->findChild<QStatusBar*>("StatusLine")->currentMessage();
            seen.firstFrame = frame.window();
            window->findChild<QPushButton*>("Close")->click();
        });
        poll->start(10);
        QTest::mouseClick(form->SpeedButton5, Qt::LeftButton);
        return seen;
    }
};

// The sample layout is where Print looks and fits the demo's CUSTOMER table;
// the preview's first frame shows the whole page, fitting the window.
TEST_F(FormMainPrintDemo, CustomerPrintsWithTheSampleLayoutFittingTheWindowFromTheFirstFrame)
{
    ASSERT_TRUE(fs::exists(inFolder("rtm/CUSTOMER.rtm").toStdString()));
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(form->SQLCon_Loc.isOpen()) << errors.join('|').toStdString();
    QTreeWidget* tree = form->catalogPane->TreeView1;
    QTreeWidgetItem* customer = nullptr;
    // Searches only the first top-level node's children, comparing trimmed text; if two match, the
    // last one wins.
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        if (tree->topLevelItem(0)->child(i)->text(0).trimmed() == "CUSTOMER")
            customer = tree->topLevelItem(0)->child(i);
    ASSERT_NE(customer, nullptr);
    // Expanding and scrolling first gives the item a visible rectangle, so the click lands on it
    // and sets CurrentTableName.
    tree->expandItem(tree->topLevelItem(0));
    tree->scrollToItem(customer);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(customer).center());
    ASSERT_EQ(form->catalogPane->CurrentTableName, "CUSTOMER");
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    // 120 is the row count of the demo's CUSTOMER; on a mismatch the number of failures is
    // printed.
    ASSERT_EQ(form->ClientDataSet1.recordCount(), 120u) << failures.size();

    // Built before Print so it can catch the first paint of the object named "Page".
    const dravik::test::FirstPaint frame(QStringLiteral("Page"));
    const Preview seen = printAndLook(frame);
    EXPECT_EQ(errors, QStringList());
    ASSERT_TRUE(frame.seen());
    EXPECT_EQ(seen.zoom, "Whole page");
    EXPECT_EQ(seen.status, "") << "no notice: the layout was found and used";
    EXPECT_TRUE(frame.fitsItsRoom());
    const QString pictures = qEnvironmentVariable("DRAVIK_SCREENSHOTS");
    if (!pictures.isEmpty())
        seen.firstFrame.save(pictures + QStringLiteral("/preview-first-frame-demo-customer.png"));
}

} // namespace
