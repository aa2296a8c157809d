/*
 * Tests the record navigator bar over a client data set fed by an in-memory provider. The tests
 * cover button layout and names, enabling by position and loading state, clicks through real
 * window mouse events, the delete confirmation, auto-repeat while a button is held, error routing
 * and painted appearance. The fixture shows the bar in its own window and installs an error guard
 * that collects exception messages into errors. Repeats are driven by a SteppedClock, so timings
 * are exact. Each post and delete is applied at once, so provider.applied shows what every action
 * sent.
 */
#include "widgets/TRecordNavigator.h"
#include "MemoryProvider.h"
#include "MessageBoxAnswer.h"
#include "ResultSetFixture.h"
#include "SteppedClock.h"
#include "WidgetsApp.h"
#include "widgets/NavButtonStyle.h"
#include "widgets/TNavButton.h"

#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace dravik {
namespace {

using S = TNavButtonStyle;

// A bar named as the window names it, in a shown window of its own, over a
// result set of ID and NAME fed by the test's provider; errors of its actions
// are recorded, and its repeat runs on a clock the test steps.
class NavigatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { widgetsApp(); }

    void SetUp() override
    {
        provider.fields
            = { fieldDef("ID", FieldType::ftInteger, 0, true), fieldDef("NAME", FieldType::ftString, 20) };
        data.setProvider(&provider);
        // Applying right after each post and delete lets a test read provider.applied straight
        // after a click.
        data.setAfterPost([](ClientDataSet& set) { set.apply(0); });
        data.setAfterDelete([](ClientDataSet& set) { set.apply(0); });
        window = std::make_unique<QWidget>();
        window->resize(400, 60);
        bar = new TRecordNavigator(window.get());
        bar->setObjectName(QStringLiteral("DBNavigator1"));
        bar->setGeometry(10, 10, 350, 25);
        // Exceptions from button actions are caught and recorded here instead of escaping the
        // mouse event, so tests can assert on their messages.
        bar->setErrorGuard([this](const std::function<void()>& action) {
            try {
                action();
            } catch (const std::exception& error) {
                errors.push_back(error.what());
            }
        });
        // Repeat timers start on the test clock, so no repeat fires until a test calls advanceTo.
        bar->setRepeatClock(&clock);
        bar->setDataSet(&data);
        window->show();
        // Mouse events sent through the window handle need the window to be exposed first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override { bar->setDataSet(nullptr); }

    void open(int rows)
    {
        // Row i gets ID i and name Ni, so currentId always equals the row's 1-based position.
        provider.rows.clear();
        for (int i = 1; i <= rows; ++i)
            provider.rows.push_back({ std::to_string(i), "N" + std::to_string(i) });
        data.open();
    }

    TNavButton* button(S style) const
    {
        // Looks a button up by its style, so the tests below do not depend on index order.
        for (int i = 0; i < bar->buttonCount(); ++i)
            if (bar->button(i)->Style() == style)
                return bar->button(i);
        return nullptr;
    }

    // Mouse actions go through the window, as the platform delivers them.
    QPoint inWindow(TNavButton* target, QPoint at = { 12, 12 }) const
    {
        // The default point (12, 12) lies inside a 25-pixel button.
        return target->mapTo(window.get(), at);
    }
    void press(S style, Qt::MouseButton which = Qt::LeftButton)
    {
        QTest::mousePress(window->windowHandle(), which, {}, inWindow(button(style)));
    }
    void release(S style, Qt::MouseButton which = Qt::LeftButton, QPoint at = { 12, 12 })
    {
        QTest::mouseRelease(window->windowHandle(), which, {}, inWindow(button(style), at));
    }
    void moveTo(S style, QPoint at) { QTest::mouseMove(window->windowHandle(), inWindow(button(style), at)); }
    void click(S style)
    {
        press(style);
        release(style);
    }

    // Column 0 is ID.
    std::string currentId() const { return data.displayText(data.currentIndex(), 0); }

    QImage picture(S style) const { return button(style)->grab().toImage(); }

    // Answers the next modal box with a key, after noting what it showed.
    void answerBoxWith(Qt::Key key)
    {
        // Must be set up before the click that opens the box, because a modal box blocks inside
        // that click until it is answered.
        test::answerNextMessageBox(
            window.get(), key, [this](const QMessageBox& box) { boxSeen = test::describeMessageBox(box); });
    }

    MemoryProvider provider;
    ClientDataSet data;
    test::SteppedClock clock;
    std::unique_ptr<QWidget> window;
    TRecordNavigator* bar = nullptr;
    std::vector<std::string> errors;
    QString boxSeen;
};

TEST_F(NavigatorTest, FourteenButtonsInIndexOrderWithNamesHintsAndTheHandPointer)
{
    const char* names[] = { "First", "PriorPage", "Prior", "Next", "NextPage", "Last", "Insert", "Delete",
        "Edit", "Post", "Cancel", "Refresh", "SaveBookmark", "RestoreBookmark" };
    const char* hints[] = { "Move to first record", "Move backward 10 records", "Move to prior record",
        "Move to next record", "Move forward 10 records", "Move to last record", "Insert new record",
        "Delete current record", "Edit current record", "Post changes of current record",
        "Cancel changes made to current record", "Refresh the contents of the dataset",
        "Bookmark current record", "Go back to saved bookmark" };
    ASSERT_EQ(bar->buttonCount(), 14);
    EXPECT_EQ(bar->geometry(), QRect(10, 10, 350, 25));
    for (int i = 0; i < 14; ++i) {
        TNavButton* b = bar->button(i);
        EXPECT_EQ(b->Index(), i);
        EXPECT_EQ(b->objectName(), QStringLiteral("DBNavigator1") + QLatin1String(names[i]));
        // 14 buttons of 25 pixels fill the 350-pixel bar exactly, so button i sits at x = 25i.
        EXPECT_EQ(b->geometry(), QRect(25 * i, 0, 25, 25)) << names[i];
        EXPECT_EQ(b->toolTip(), QLatin1String(hints[i]));
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor) << names[i];
        // No data set is open yet, so every button is disabled.
        EXPECT_FALSE(b->isEnabled()) << names[i];
    }
}

TEST_F(NavigatorTest, ClicksOnTheRealButtonsMoveAndDisabledOnesDoNothing)
{
    open(25);
    EXPECT_FALSE(button(S::nbsFirst)->isEnabled());
    // First is disabled on the first row, so this click changes nothing.
    click(S::nbsFirst);
    // The two NextPage clicks go 1 → 11 → 21, then Next goes to 22; the third NextPage stops at
    // the last row, 25, and PriorPage goes back to 15.
    click(S::nbsNextPage);
    click(S::nbsNextPage);
    click(S::nbsNext);
    EXPECT_EQ(currentId(), "22");
    click(S::nbsNextPage);
    EXPECT_EQ(currentId(), "25");
    EXPECT_FALSE(button(S::nbsNext)->isEnabled());
    EXPECT_FALSE(button(S::nbsLast)->isEnabled());
    click(S::nbsPriorPage);
    EXPECT_EQ(currentId(), "15");
    EXPECT_TRUE(errors.empty());
}

// While rows still arrive the bar moves through those read, and what would
// change rows waits, disabled, until the load has ended.
TEST_F(NavigatorTest, WhileRowsArriveOnlyTheMovesAreEnabled)
{
    const std::vector<S> changes { S::nbsInsert, S::nbsDelete, S::nbsEdit, S::nbsRefresh };
    bool checked = false;
    data.setLoadProgress([&](std::uint32_t rows) {
        // The check runs only once, after at least two batches have been read, while the load of
        // 3000 rows is still going.
        if (rows < 2 * RecordSink::kBatchRows || checked)
            return;
        checked = true;
        data.takeArrivedRows();
        for (const S style : changes)
            EXPECT_FALSE(button(style)->isEnabled()) << static_cast<int>(style);
        ASSERT_TRUE(button(S::nbsLast)->isEnabled());
        click(S::nbsLast);
        EXPECT_EQ(data.currentIndex() + 1, data.recordCount()) << "the last row read so far";
        // Fewer than 3000 rows proves that the click on Last happened in the middle of the load.
        EXPECT_LT(data.recordCount(), 3000u);
    });
    open(3000);
    ASSERT_TRUE(checked);
    for (const S style : changes)
        EXPECT_TRUE(button(style)->isEnabled()) << static_cast<int>(style);
    // After the load, the row chosen mid-load is no longer the last, so Next is enabled again.
    EXPECT_TRUE(button(S::nbsNext)->isEnabled()) << "more rows came after the one the user went to";
    EXPECT_TRUE(errors.empty());
}

TEST_F(NavigatorTest, ReleasedOffTheButtonOrWithTheRightButtonNoClick)
{
    open(5);
    press(S::nbsNext);
    // 40 pixels to the right is outside Next's 25-pixel width, so the left release there is not a
    // click; the right button never clicks; the row stays at 1.
    moveTo(S::nbsNext, { 40, 12 });
    release(S::nbsNext, Qt::LeftButton, { 40, 12 });
    press(S::nbsNext, Qt::RightButton);
    release(S::nbsNext, Qt::RightButton);
    EXPECT_EQ(currentId(), "1");
}

TEST_F(NavigatorTest, DeleteAsksInTheConfirmBox)
{
    open(3);
    click(S::nbsNext);
    // Escape cancels the box, so nothing is deleted and nothing is sent.
    answerBoxWith(Qt::Key_Escape);
    click(S::nbsDelete);
    EXPECT_EQ(boxSeen,
        QStringLiteral("Confirm|Delete record?|%1|%2|OK default")
            .arg(int(QMessageBox::Question))
            .arg(int(QMessageBox::Ok | QMessageBox::Cancel)));
    EXPECT_EQ(data.recordCount(), 3u);
    EXPECT_TRUE(provider.applied.empty());

    answerBoxWith(Qt::Key_Return);
    click(S::nbsDelete);
    // Return takes the default OK: row 2 is deleted and applied as one deletion packet.
    EXPECT_EQ(data.recordCount(), 2u);
    ASSERT_EQ(provider.applied.size(), 1u);
    EXPECT_EQ(provider.applied[0], std::vector<std::string> { "deleted|2|N2" });
}

TEST_F(NavigatorTest, HoldingNextForOneSecondMovesSevenRows)
{
    open(50);
    press(S::nbsNext);
    // After a 500 ms delay, ticks come every 100 ms: at 500, 600, …, 1000 they move six rows, and
    // the release clicks once more, so 1 becomes 8.
    clock.advanceTo(1000);
    release(S::nbsNext);
    EXPECT_EQ(currentId(), "8");
    EXPECT_FALSE(button(S::nbsNext)->repeating());
}

TEST_F(NavigatorTest, DraggingOffStopsTheRepeatAndBackOnRestartsItAfterTheDelay)
{
    open(50);
    press(S::nbsNext);
    clock.advanceTo(650); // 500, 600
    moveTo(S::nbsNext, { 12, 40 });
    EXPECT_FALSE(button(S::nbsNext)->repeating());
    EXPECT_FALSE(button(S::nbsNext)->pressed());
    clock.advanceTo(800);
    // Coming back at 800 restarts the 500 ms delay, so the next tick is at 1300, not 900.
    moveTo(S::nbsNext, { 12, 12 });
    EXPECT_TRUE(button(S::nbsNext)->pressed());
    clock.advanceTo(1299);
    EXPECT_EQ(currentId(), "3");
    clock.advanceTo(1300);
    EXPECT_EQ(currentId(), "4");
    release(S::nbsNext);
    // The release adds its own click, so 4 becomes 5.
    EXPECT_EQ(currentId(), "5");
}

// Holding Next at the end keeps ticking without moving; a failing action
// stops the repeat and its error goes to the application's handler.
TEST_F(NavigatorTest, ErrorOfARepeatedActionStopsItAndReachesTheHandler)
{
    open(3);
    press(S::nbsNext);
    // The ticks at 500 and 600 reach row 3; the ticks at 700 to 900 find no next row and leave it
    // there.
    clock.advanceTo(900);
    EXPECT_EQ(currentId(), "3");
    EXPECT_TRUE(button(S::nbsNext)->repeating());
    data.close(); // the next tick fails on the closed result set
    clock.advanceTo(1000);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot perform this operation on a closed dataset");
    EXPECT_FALSE(button(S::nbsNext)->repeating());
    release(S::nbsNext);
}

TEST_F(NavigatorTest, RefreshWithPendingChangesReportsTheError)
{
    open(3);
    // Applies fail, so the posted edit stays pending and the refresh afterwards refuses.
    provider.answer = MemoryProvider::Answer::fail;
    click(S::nbsEdit);
    data.fieldByName("NAME").setText("kept");
    click(S::nbsPost);
    click(S::nbsRefresh);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Must apply updates before refreshing data");
}

TEST_F(NavigatorTest, DisabledBarDisablesItsButtons)
{
    open(3);
    bar->setEnabled(false);
    for (int i = 0; i < bar->buttonCount(); ++i)
        EXPECT_FALSE(bar->navigation().buttonEnabled(static_cast<std::size_t>(i))) << i;
    bar->setEnabled(true);
    EXPECT_TRUE(button(S::nbsNext)->isEnabled());
    // After re-enabling, the state follows the data set again: the first row keeps Prior disabled.
    EXPECT_FALSE(button(S::nbsPrior)->isEnabled());
}

TEST_F(NavigatorTest, GlyphsBlackWhenEnabledEmbossedWhenDisabledOnTheButtonFace)
{
    open(3);
    const QRgb face = bar->palette().color(QPalette::Button).rgb();
    // Next's triangle: its base column at glyph x 6, rows 4 to 12; drawn from (4, 4).
    const QImage next = picture(S::nbsNext);
    EXPECT_EQ(next.pixelColor(4 + 6, 4 + 8), QColor(Qt::black));
    EXPECT_EQ(next.pixel(4 + 2, 4 + 8), face); // olive is transparent
    EXPECT_EQ(next.pixel(0, 0), face); // no edge away from the pointer
    const QImage prior = picture(S::nbsPrior); // disabled at BOF
    EXPECT_EQ(prior.pixelColor(4 + 11, 4 + 4), QColor(128, 128, 128));
    EXPECT_EQ(prior.pixelColor(4 + 12, 4 + 13), QColor(Qt::white));
}

TEST_F(NavigatorTest, EdgeUnderThePointerSunkenAndShiftedWhilePressed)
{
    open(3);
    const QRgb light = bar->palette().color(QPalette::Light).rgb();
    const QRgb dark = bar->palette().color(QPalette::Dark).rgb();
    // Hovering without pressing raises the edge: light at the top left, dark at the bottom right.
    moveTo(S::nbsNext, { 12, 12 });
    QImage shown = picture(S::nbsNext);
    EXPECT_EQ(shown.pixel(0, 0), light);
    EXPECT_EQ(shown.pixel(24, 24), dark);
    press(S::nbsNext);
    shown = picture(S::nbsNext);
    EXPECT_EQ(shown.pixel(0, 0), dark);
    EXPECT_EQ(shown.pixel(24, 24), light);
    // Pressed, the glyph moves one pixel down and right: the pixel from (10, 8) now shows at (11,
    // 9).
    EXPECT_EQ(shown.pixelColor(5 + 6, 5 + 4), QColor(Qt::black));
    EXPECT_NE(shown.pixelColor(4 + 6, 4 + 4), QColor(Qt::black));
    release(S::nbsNext);
}

// A button needs no bar: it runs the click it was given, inside the guard it
// was given, which hears the click's error.
TEST(TNavButtonOnItsOwn, RunsItsClickInsideItsGuard)
{
    widgetsApp();
    QWidget window;
    test::SteppedClock clock;
    // Default repeat timings; the clock is never advanced, so only direct clicks run.
    const RepeatInterval intervals;
    int clicks = 0;
    std::vector<std::string> guarded;
    auto* button = new TNavButton(
        &window, S::nbsPrior, 1,
        [&] {
            if (++clicks == 2)
                throw std::runtime_error("second click");
        },
        [&](const std::function<void()>& action) {
            try {
                action();
            } catch (const std::exception& error) {
                guarded.push_back(error.what());
            }
        },
        clock, intervals);
    button->setGeometry(0, 0, 24, 24);
    button->setEnabled(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 2; ++i) {
        // Events go straight to the button rather than through a window handle.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(12, 12));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(12, 12));
    }
    EXPECT_EQ(clicks, 2);
    // The first click runs cleanly; the second throws inside the guard, so only its message is
    // recorded and nothing escapes the event.
    EXPECT_EQ(guarded, std::vector<std::string> { "second click" });
}

} // namespace
} // namespace dravik
