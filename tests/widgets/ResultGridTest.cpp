/*
 * Drives a ResultGrid through real key, mouse and focus events in an active window and checks what
 * reaches its model, the ClientDataSet and the provider. Most tests open the data set through
 * open(), which also sizes the grid to five whole rows so that page and screen-edge keys give
 * fixed row numbers. They then move with goTo() and press or type. The error guard set in SetUp
 * keeps exception messages in errors instead of letting them escape, so tests compare errors
 * against an exact list. provider.applied shows what the apply after each post or delete wrote
 * back.
 */
#include "widgets/ResultGrid.h"
#include "MemoryProvider.h"
#include "QtWarnings.h"
#include "ResultSetFixture.h"
#include "WidgetsApp.h"
#include "platform/CodePage.h"
#include "widgets/GridIndicator.h"
#include "widgets/GridRules.h"
#include "widgets/ResultGridModel.h"
#include "workbench/DefaultOrder.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace dravik {
namespace {

using test::QtWarnings;

// A grid as the window has it, in a shown and active window of its own, over a
// result of ID (integer, required), NAME (text of 20), NOTE (memo), AMOUNT
// (decimal) and RATE (float) fed by the test's provider; every post and delete
// applies at once. Errors of the grid's actions are recorded.
class ResultGridTest : public ::testing::Test {
protected:
    // widgetsApp() runs once, before any test of the suite builds a widget.
    static void SetUpTestSuite() { widgetsApp(); }

    void SetUp() override
    {
        // A decimal with scale 2, so the sample value "1.50" keeps both places in its cell.
        FieldDef amount = fieldDef("AMOUNT", FieldType::ftBCD);
        amount.precision = 10;
        amount.scale = 2;
        provider.fields
            = { fieldDef("ID", FieldType::ftInteger, 0, true), fieldDef("NAME", FieldType::ftString, 20),
                  fieldDef("NOTE", FieldType::ftMemo), amount, fieldDef("RATE", FieldType::ftFloat) };
        data.setProvider(&provider);
        // Applying right after each post and delete makes provider.applied record each written
        // change, so tests can tell a posted row from a field that was only set.
        data.setAfterPost([](ClientDataSet& set) { set.apply(0); });
        data.setAfterDelete([](ClientDataSet& set) { set.apply(0); });
        // The grid and the line edit are children of window, so destroying window deletes them;
        // grid and other are pointers that do not own them.
        window = std::make_unique<QWidget>();
        window->resize(920, 300);
        grid = new ResultGrid(window.get());
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setGeometry(0, 0, 900, 150);
        // A second focusable control, used where a test moves the focus out of the grid.
        other = new QLineEdit(window.get());
        other->setGeometry(0, 200, 100, 20);
        // A failing grid action leaves only its message in errors, so the test goes on and can
        // check the exact text.
        grid->setErrorGuard([this](const std::function<void()>& action) {
            try {
                action();
            } catch (const std::exception& error) {
                errors.push_back(error.what());
            }
        });
        grid->setDataSet(&data, &codePage);
        window->show();
        // Focus and key delivery need an active window; the assertion stops the setup if the
        // window never becomes active.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus();
    }

    // Unhooks the grid from the data set and the code page before the fixture's members are
    // destroyed.
    void TearDown() override { grid->setDataSet(nullptr, nullptr); }

    void open(int rows)
    {
        // Row i gets ID i, NAME "N"+i, a null NOTE, AMOUNT 1.50 and RATE 2.5; open(3) gives IDs 1,
        // 2 and 3.
        provider.rows.clear();
        for (int i = 1; i <= rows; ++i)
            provider.rows.push_back(
                { std::to_string(i), "N" + std::to_string(i), std::nullopt, "1.50", "2.5" });
        // The height is the header, five row heights and both frame edges, so exactly five rows
        // fit; with ten rows, Page Down from row 1 lands on row 6.
        data.open();
        // Five whole rows on screen.
        grid->resize(900,
            grid->horizontalHeader()->height() + 5 * grid->verticalHeader()->defaultSectionSize()
                + 2 * grid->frameWidth());
    }

    // Keys go where the platform sends them: to the focused control.
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // An open cell editor holds the focus, so keys reach it rather than the grid; the grid is
        // used only when nothing has focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    // Characters as a keyboard of any language types them.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            // Key code 0 with only text gives an event that carries a character but no key, so the
            // grid must act on the text alone.
            QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &down);
            QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &up);
        }
    }

    // Moves the data set first and the view second to the same row; moveBy from the first record
    // makes row a zero-based index, so goTo(3, 1) is the fourth record, NAME column.
    void goTo(int row, int column)
    {
        data.first();
        data.moveBy(row);
        grid->setCurrentIndex(grid->model()->index(row, column));
    }

    // The focused widget as a line edit, or null; read right after acting in the grid, it is the
    // cell editor.
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    // Reads the model's display text, so it shows what the grid shows rather than the field's raw
    // value.
    QString cell(int row, int column) const { return grid->model()->index(row, column).data().toString(); }

    // The code page of the default setup; the Big5 test attaches its own.
    CodePage codePage { "UTF-8" };
    MemoryProvider provider;
    ClientDataSet data;
    std::unique_ptr<QWidget> window;
    ResultGrid* grid = nullptr;
    QLineEdit* other = nullptr;
    std::vector<std::string> errors;
};

TEST_F(ResultGridTest, ColumnsComeFromTheFieldsAtEveryOpen)
{
    open(3);
    QAbstractItemModel& model = *grid->model();
    ASSERT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "NAME");
    const QFontMetrics cells(grid->font());
    const int zero = cells.horizontalAdvance(QLatin1Char('0'));
    // A string of size 20 is 20 advances of the digit zero plus 4.
    EXPECT_EQ(grid->columnWidth(1), 20 * zero + 4) << "a text field of 20 is 20 digits wide";
    const QFontMetrics titles(grid->horizontalHeader()->font());
    // A memo gets ten digits' width, widened to its title plus 4 when the title is wider.
    EXPECT_EQ(grid->columnWidth(2), std::max(10 * zero + 4, titles.horizontalAdvance("NOTE") + 4));
    EXPECT_EQ(model.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
        Qt::AlignRight);
    EXPECT_EQ(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
        Qt::AlignLeft);
    EXPECT_EQ(cell(0, 3), "1.50");
    // Fixed row heights keep the five-row screen used by the keyboard table.
    EXPECT_EQ(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    data.close();
    EXPECT_EQ(model.columnCount(), 0) << "the grid is empty while the result set is closed";
    // A title far wider than its two-character values, so the title decides the width.
    FieldDef longTitle = fieldDef("A_TITLE_FAR_WIDER_THAN_ITS_VALUES", FieldType::ftString, 2);
    provider.fields = { longTitle };
    provider.rows = { { "ab" } };
    data.open();
    ASSERT_EQ(model.columnCount(), 1);
    EXPECT_EQ(
        grid->columnWidth(0), titles.horizontalAdvance(QString::fromLatin1(longTitle.name.c_str())) + 4);
}

TEST_F(ResultGridTest, BlobCellsShowTheirKindAndReadOnlyAndBlobCellsAreNotEdited)
{
    // A sixth, read-only column, so each row below carries six values.
    provider.fields.push_back(fieldDef("FIXED", FieldType::ftString, 5));
    provider.fields.back().readOnly = true;
    provider.rows = { { "1", "a", "text", "1", "1", "x" }, { "2", "b", std::nullopt, "1", "1", "y" } };
    data.open();
    // A memo with a value shows its kind in capitals, a null memo in mixed case.
    EXPECT_EQ(cell(0, 2), "(MEMO)");
    EXPECT_EQ(cell(1, 2), "(Memo)");
    // Column 2 is the memo and column 5 the read-only field: neither F2 nor a typed key may open
    // an editor or start editing.
    for (const int column : { 2, 5 }) {
        goTo(0, column);
        press(Qt::Key_F2);
        press(Qt::Key_A);
        EXPECT_EQ(editor(), nullptr) << column;
        EXPECT_EQ(data.state(), ClientDataSet::State::browse) << column;
    }
    // NAME stays editable, so the refusals above come from the column kinds alone.
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
}

// One row of the keyboard table: start cell, key and modifiers, then the cell, record count and
// data set state expected afterwards.
struct KeyCase {
    const char* name;
    int row, column; // where the grid starts, in 10 rows of 5 columns
    int key;
    Qt::KeyboardModifiers modifiers;
    int toRow, toColumn;
    std::size_t rows; // rows in the result set afterwards
    ClientDataSet::State state;
};

using S = ClientDataSet::State;
// With five rows on screen, Page Down and Page Up move five rows, and Ctrl with Up, Down, Page Up
// or Page Down goes to the first or last row on screen (rows 0 and 4 here). Moving past the last
// row appends a record, leaving 11 rows in insert state.
const KeyCase keyCases[] = {
    { "Down", 3, 1, Qt::Key_Down, {}, 4, 1, 10, S::browse },
    { "Up", 3, 1, Qt::Key_Up, {}, 2, 1, 10, S::browse },
    { "Up on the first row", 0, 1, Qt::Key_Up, {}, 0, 1, 10, S::browse },
    { "Right", 3, 1, Qt::Key_Right, {}, 3, 2, 10, S::browse },
    { "Left", 3, 1, Qt::Key_Left, {}, 3, 0, 10, S::browse },
    { "Page Down moves a screen", 1, 1, Qt::Key_PageDown, {}, 6, 1, 10, S::browse },
    { "Page Up moves a screen", 8, 1, Qt::Key_PageUp, {}, 3, 1, 10, S::browse },
    { "Page Down stops at the last row", 8, 1, Qt::Key_PageDown, {}, 9, 1, 10, S::browse },
    { "Home", 3, 3, Qt::Key_Home, {}, 3, 0, 10, S::browse },
    { "End", 3, 1, Qt::Key_End, {}, 3, 4, 10, S::browse },
    { "Ctrl+Home", 7, 2, Qt::Key_Home, Qt::ControlModifier, 0, 2, 10, S::browse },
    { "Ctrl+End", 2, 2, Qt::Key_End, Qt::ControlModifier, 9, 2, 10, S::browse },
    { "Tab", 3, 1, Qt::Key_Tab, {}, 3, 2, 10, S::browse },
    { "Tab at the end of a row", 3, 4, Qt::Key_Tab, {}, 4, 0, 10, S::browse },
    { "Shift+Tab", 3, 1, Qt::Key_Backtab, {}, 3, 0, 10, S::browse },
    { "Shift+Tab at the start of a row", 3, 0, Qt::Key_Backtab, {}, 2, 4, 10, S::browse },
    { "Shift+Tab at the start of the first row", 0, 0, Qt::Key_Backtab, {}, 0, 0, 10, S::browse },
    { "Ctrl+Down: last row on screen", 1, 1, Qt::Key_Down, Qt::ControlModifier, 4, 1, 10, S::browse },
    { "Ctrl+Page Down: last row on screen", 0, 1, Qt::Key_PageDown, Qt::ControlModifier, 4, 1, 10,
        S::browse },
    { "Ctrl+Up: first row on screen", 3, 1, Qt::Key_Up, Qt::ControlModifier, 0, 1, 10, S::browse },
    { "Ctrl+Page Up: first row on screen", 4, 1, Qt::Key_PageUp, Qt::ControlModifier, 0, 1, 10, S::browse },
    { "Down on the last row appends", 9, 1, Qt::Key_Down, {}, 10, 1, 11, S::insert },
    { "Tab at the end of the last row appends", 9, 4, Qt::Key_Tab, {}, 10, 0, 11, S::insert },
    { "Insert", 3, 1, Qt::Key_Insert, {}, 3, 1, 11, S::insert },
};

TEST_F(ResultGridTest, TheKeyboardTable)
{
    // Each case closes and reopens with ten rows, so no case sees a record appended by the case
    // before it.
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        data.close();
        open(10);
        goTo(c.row, c.column);
        press(c.key, c.modifiers);
        EXPECT_EQ(static_cast<int>(data.currentIndex()), c.toRow);
        EXPECT_EQ(grid->currentIndex().row(), c.toRow) << "the grid shows the result set's row";
        EXPECT_EQ(grid->currentIndex().column(), c.toColumn);
        EXPECT_EQ(data.recordCount(), c.rows);
        EXPECT_EQ(data.state(), c.state);
    }
    EXPECT_EQ(errors, std::vector<std::string>());
}

TEST_F(ResultGridTest, DownAndUpOnANewLastRow)
{
    open(3);
    goTo(2, 1);
    // Down on row 2 of 3 appends a fourth row and enters insert state.
    press(Qt::Key_Down);
    ASSERT_EQ(data.recordCount(), 4u);
    press(Qt::Key_Down);
    EXPECT_EQ(data.recordCount(), 4u) << "Down on the new, unchanged row does nothing";
    EXPECT_EQ(data.currentIndex(), 3u);
    press(Qt::Key_Up);
    EXPECT_EQ(data.recordCount(), 3u) << "Up drops it";
    EXPECT_EQ(data.currentIndex(), 2u);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_TRUE(provider.applied.empty()) << "nothing was written";
}

TEST_F(ResultGridTest, TypingStartsEditingWithTheCharactersTheFieldAccepts)
{
    // Column 0 is the integer ID, 1 the text NAME, 3 the decimal AMOUNT and 4 the float RATE.
    struct Case {
        int column;
        QChar character;
        bool taken;
    };
    // Integers take digits and a minus sign, decimals also a point, floats also an exponent e or
    // E, and text takes any character.
    const Case cases[] = {
        { 0, '7', true },
        { 0, '-', true },
        { 0, 'a', false },
        { 0, '.', false },
        { 3, '.', true },
        { 3, 'e', false },
        { 4, 'e', true },
        { 4, 'E', true },
        { 4, 'x', false },
        { 1, 'x', true },
        { 1, QChar(0x4E2D), true },
    };
    open(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + QString(c.character).toStdString());
        goTo(0, c.column);
        type(QString(c.character));
        if (c.taken) {
            ASSERT_NE(editor(), nullptr);
            EXPECT_EQ(editor()->text(), QString(c.character));
            EXPECT_EQ(data.state(), S::edit) << "typing starts editing the row";
            type("ab");
            // "ab" adds two characters only in NAME; the numeric columns refuse both letters, so
            // their text stays one character long.
            EXPECT_EQ(editor()->text().size(), c.column == 1 ? 3 : 1)
                << "the editor takes only accepted characters";
            // Two Escapes: the first closes the editor, the second cancels the row's edit.
            press(Qt::Key_Escape);
            press(Qt::Key_Escape);
        } else {
            EXPECT_EQ(editor(), nullptr);
            EXPECT_EQ(data.state(), S::browse);
        }
        EXPECT_EQ(data.state(), S::browse);
    }
    EXPECT_TRUE(provider.applied.empty());
}

TEST_F(ResultGridTest, EscUndoesTheTypingThenTheRowsEdit)
{
    open(2);
    goTo(1, 1);
    type("Zed");
    ASSERT_NE(editor(), nullptr);
    // The first Escape closes the editor and restores N2 while the row stays in edit state.
    press(Qt::Key_Escape);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(cell(1, 1), "N2");
    EXPECT_EQ(data.state(), S::edit) << "the first Esc undoes the cell only";
    press(Qt::Key_Escape);
    EXPECT_EQ(data.state(), S::browse);
    EXPECT_TRUE(provider.applied.empty());
}

TEST_F(ResultGridTest, MovingToAnotherRowPostsWhatWasTyped)
{
    open(3);
    goTo(0, 1);
    type("Zed");
    // Down posts the typed row; the apply after the post writes it back, so changeCount returns to
    // 0.
    press(Qt::Key_Down);
    EXPECT_EQ(data.state(), S::browse);
    EXPECT_EQ(cell(0, 1), "Zed");
    EXPECT_EQ(data.currentIndex(), 1u);
    ASSERT_EQ(provider.applied.size(), 1u) << "the post was written back";
    EXPECT_EQ(data.changeCount(), 0u);

    goTo(1, 4);
    // "1e" is not a number RATE takes, so the post before the move fails and the guard records one
    // error.
    type("1e");
    press(Qt::Key_Down);
    ASSERT_EQ(errors.size(), 1u) << "a value the field cannot take fails the move";
    EXPECT_EQ(data.currentIndex(), 1u);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(data.state(), S::edit);
    ASSERT_NE(editor(), nullptr) << "the typed text stays for correcting";
    // "1e3" is a number the field takes; the cell shows it as 1000 and the move to row 2 goes
    // ahead.
    type("3");
    press(Qt::Key_Down);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(cell(1, 4), "1000");
    EXPECT_EQ(data.currentIndex(), 2u);
}

TEST_F(ResultGridTest, AnEmptyRequiredFieldKeepsTheRowAndFocusesItsColumn)
{
    open(2);
    goTo(1, 1);
    // Down on the last of two rows appends row 2 in insert state.
    press(Qt::Key_Down);
    ASSERT_EQ(data.state(), S::insert);
    type("x");
    // Up tries to post the new row with an empty required ID; the post fails and the current cell
    // moves to that row's ID column.
    press(Qt::Key_Up);
    ASSERT_EQ(errors, std::vector<std::string> { "Field 'ID' must have a value" });
    EXPECT_EQ(data.state(), S::insert);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 0));
}

TEST_F(ResultGridTest, CtrlDeleteAsksAndDeletesOnlyOnOk)
{
    open(3);
    int asked = 0;
    bool answer = false;
    grid->setDeleteQuestion([&] {
        ++asked;
        return answer;
    });
    goTo(1, 1);
    // The question answers no, so the row stays.
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(data.recordCount(), 3u);
    press(Qt::Key_Delete);
    EXPECT_EQ(asked, 1) << "Delete alone is no command";
    answer = true;
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data.recordCount(), 2u);
    EXPECT_EQ(cell(1, 1), "N3");
    EXPECT_EQ(provider.applied.size(), 1u);
}

TEST_F(ResultGridTest, LeavingTheGridDropsAnUnchangedNewRowAndKeepsTypedText)
{
    open(2);
    goTo(0, 1);
    // Insert adds an unchanged row at the current position.
    press(Qt::Key_Insert);
    ASSERT_EQ(data.recordCount(), 3u);
    // Moving the focus away drops the unchanged new row.
    other->setFocus();
    EXPECT_EQ(data.recordCount(), 2u);
    EXPECT_EQ(data.state(), S::browse);

    grid->setFocus();
    goTo(1, 1);
    type("Kept");
    // Typed text differs: the row stays in edit with the text in its field and nothing written.
    other->setFocus();
    EXPECT_EQ(data.state(), S::edit) << "the row stays in editing";
    EXPECT_EQ(data.fieldByName("NAME").displayText(), "Kept");
    EXPECT_TRUE(provider.applied.empty());
}

// Whatever puts the typed text into its field asks the value check once; a
// refused text goes with its editor, the field stays as it was and what moved
// on goes on.
TEST_F(ResultGridTest, TypedTextGoesIntoItsFieldOnlyWhenTheValueCheckLetsIt)
{
    QStringList asked;
    bool answer = false;
    // Records each text the grid asks about and answers with answer, so the test can count the
    // checks and choose the outcome.
    grid->setValueCheck([&](const QString& text) {
        asked.append(text);
        return answer;
    });
    // posts tells whether the commit also leaves the row and posts it; only Down does.
    const struct {
        const char* name;
        std::function<void()> commit;
        bool posts;
    } cases[] = {
        { "Down posts the row", [&] { press(Qt::Key_Down); }, true },
        { "Enter", [&] { press(Qt::Key_Return); }, false },
        { "Tab", [&] { press(Qt::Key_Tab); }, false },
        { "leaving the grid", [&] { other->setFocus(); }, false },
    };
    for (const auto& c : cases) {
        for (const bool ok : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (ok ? ", OK" : ", Cancel"));
            data.close();
            open(3);
            provider.applied.clear();
            grid->setFocus();
            goTo(0, 1);
            // Each commit is tried with the check refusing and then accepting.
            answer = ok;
            asked.clear();
            type("Zed");
            c.commit();
            QCoreApplication::processEvents(); // Qt commits an editor's Enter once the editor has seen it
            EXPECT_EQ(asked, QStringList { "Zed" });
            for (const QLineEdit* editor : grid->findChildren<QLineEdit*>())
                EXPECT_FALSE(editor->isVisible()) << "the editor closed";
            EXPECT_EQ(cell(0, 1), ok ? "Zed" : "N1");
            // With a refused text, Down still moves to row 1 and leaves editing, but nothing is
            // written back.
            EXPECT_EQ(provider.applied.size(), ok && c.posts ? 1u : 0u);
            EXPECT_EQ(data.currentIndex(), c.posts ? 1u : 0u);
            EXPECT_EQ(data.state(), c.posts ? S::browse : S::edit);
            // changeCount stays 0: an accepted post is applied at once, and a field set without a
            // post adds no change.
            EXPECT_EQ(data.changeCount(), 0u);
        }
    }
    EXPECT_EQ(errors, std::vector<std::string>());
}

// The rows' keys act on rows with a cell editor open too, however it was
// opened; the keys of the cell's own text (Left, Right, Home, End) stay the editor's.
TEST_F(ResultGridTest, TheKeyboardTableHoldsWithACellEditorOpen)
{
    // Left, Right, Home and End without Ctrl move inside the editor's text, so their cases are
    // skipped.
    const auto isTextKey = [](const KeyCase& c) {
        return !(c.modifiers & Qt::ControlModifier)
            && (c.key == Qt::Key_Left || c.key == Qt::Key_Right || c.key == Qt::Key_Home
                || c.key == Qt::Key_End);
    };
    for (const KeyCase& c : keyCases) {
        if (isTextKey(c))
            continue;
        SCOPED_TRACE(c.name);
        // The memo column has no editor: its cases start in NAME.
        const int column = c.column == 2 ? 1 : c.column;
        // When the key does not change the column, the start column is also the target; Ctrl+Home
        // from (7, 2) is tried from (7, 1) and expects (0, 1).
        const int toColumn = c.toColumn == c.column ? column : c.toColumn;
        data.close();
        open(10);
        grid->setFocus();
        goTo(c.row, column);
        // F2 opens an editor on the start cell before the key of the case is pressed.
        press(Qt::Key_F2);
        ASSERT_NE(editor(), nullptr);
        press(c.key, c.modifiers);
        EXPECT_EQ(static_cast<int>(data.currentIndex()), c.toRow);
        EXPECT_EQ(grid->currentIndex().row(), c.toRow);
        EXPECT_EQ(grid->currentIndex().column(), toColumn);
        EXPECT_EQ(data.recordCount(), c.rows);
        EXPECT_EQ(data.state(), c.state);
    }
    EXPECT_EQ(errors, std::vector<std::string>());
}

TEST_F(ResultGridTest, CtrlDeleteWithACellEditorOpenAsksAndDeletesTheRow)
{
    int asked = 0;
    // Always answers yes, so each way must end with exactly one question and one deletion.
    grid->setDeleteQuestion([&] {
        ++asked;
        return true;
    });
    const struct {
        const char* name;
        std::function<void()> openEditor;
    } ways[] = {
        { "after a double-click",
            [&] {
                // Through the window, as the platform delivers it: Qt makes the double-click.
                const QPoint inCell
                    = grid->viewport()->mapTo(window.get(), grid->visualRect(grid->currentIndex()).center());
                QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, inCell);
            } },
        { "after typing", [&] { type("Zed"); } },
        { "after F2", [&] { press(Qt::Key_F2); } },
    };
    // Each way reopens three rows and starts on row 1, NAME, so each deletion removes N2.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        data.close();
        open(3);
        provider.applied.clear();
        asked = 0;
        grid->setFocus();
        goTo(1, 1);
        way.openEditor();
        ASSERT_NE(editor(), nullptr);
        press(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(data.recordCount(), 2u);
        EXPECT_EQ(cell(1, 1), "N3");
        EXPECT_EQ(data.state(), S::browse);
        EXPECT_EQ(provider.applied.size(), 1u) << "the deletion was written back";
        EXPECT_EQ(editor(), nullptr);
    }
    EXPECT_EQ(errors, std::vector<std::string>());
}

// A click on another row after typing puts the text into its field once,
// with one value check, and posts once; the grid stays quiet.
TEST_F(ResultGridTest, AClickOnAnotherRowAfterTypingCommitsOnce)
{
    QStringList asked;
    bool answer = true;
    grid->setValueCheck([&](const QString& text) {
        asked.append(text);
        return answer;
    });
    for (const bool ok : { true, false }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        data.close();
        open(3);
        provider.applied.clear();
        asked.clear();
        answer = ok;
        // Collects Qt warnings for this pass; the click must raise none.
        QtWarnings warnings;
        goTo(0, 1);
        type("Zed");
        ASSERT_NE(editor(), nullptr);
        // A click on row 2 must put the text into its field, check it once and post once, whatever
        // the answer.
        QTest::mouseClick(
            grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
        // Lets Qt finish closing the editor and committing before the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, QStringList { "Zed" });
        EXPECT_EQ(data.currentIndex(), 2u);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 1));
        EXPECT_EQ(data.state(), S::browse);
        EXPECT_EQ(cell(0, 1), ok ? "Zed" : "N1");
        EXPECT_EQ(provider.applied.size(), ok ? 1u : 0u);
        EXPECT_EQ(QtWarnings::seen(), std::vector<std::string>());
    }
    EXPECT_EQ(errors, std::vector<std::string>());
}

// The new row goes without a trace; Down lands on the row shown below it, Up
// on the row above.
TEST_F(ResultGridTest, UpOrDownFromAnUnchangedInsertedRowLandsOnItsNeighbour)
{
    // Insert on row 2 of 5 puts the new row at index 2 and shifts the old third row down; once the
    // new row is dropped, Down lands on index 2 ("N3") and Up on index 1 ("N2").
    const struct {
        int key;
        std::size_t lands;
    } cases[] = { { Qt::Key_Down, 2 }, { Qt::Key_Up, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key == Qt::Key_Down ? "Down" : "Up");
        data.close();
        open(5);
        goTo(2, 1);
        press(Qt::Key_Insert);
        ASSERT_EQ(data.recordCount(), 6u);
        press(c.key);
        EXPECT_EQ(data.recordCount(), 5u);
        EXPECT_EQ(data.state(), S::browse);
        EXPECT_EQ(data.currentIndex(), c.lands);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(static_cast<int>(c.lands), 1));
        // The landed row's NAME is "N" and its index plus one, so index 2 shows "N3".
        EXPECT_EQ(cell(static_cast<int>(c.lands), 1), "N" + QString::number(c.lands + 1));
    }
    EXPECT_TRUE(provider.applied.empty());
}

TEST_F(ResultGridTest, TheIndicatorMarksTheCurrentRowAndItsState)
{
    open(3);
    goTo(1, 1);
    const auto mark = [&](int row) {
        return grid->model()->headerData(row, Qt::Vertical, Qt::DecorationRole).value<QPixmap>().toImage();
    };
    // Rows other than the current one carry no mark.
    EXPECT_TRUE(mark(0).isNull());
    EXPECT_EQ(mark(1), gridIndicator(GridIndicator::current).toImage());
    type("x");
    EXPECT_EQ(mark(1), gridIndicator(GridIndicator::editing).toImage());
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    press(Qt::Key_Insert);
    // Insert places the new row at index 1 with the inserting mark, and the row it pushed down to
    // index 2 carries none.
    EXPECT_EQ(mark(1), gridIndicator(GridIndicator::inserting).toImage());
    EXPECT_TRUE(mark(2).isNull());
}

TEST_F(ResultGridTest, EditsAndMovesReachTheViewWithoutAReset)
{
    // Sorts on column 1 (NAME), so a posted row moves to its place in that order.
    provider.params = { defaultOrderParam(std::vector<SortField> { { 1, false } }) };
    open(5);
    QtWarnings warnings;
    // The model tester reports any breach of the model rules as a Qt warning, which QtWarnings
    // collects for the check at the end.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
    QSignalSpy moves(grid->model(), &QAbstractItemModel::rowsMoved);
    goTo(0, 1);
    type("Z");
    press(Qt::Key_Down);
    // "Z" sorts after N2 to N5, so the posted row moves from index 0 to 4 with one rowsMoved and
    // no reset.
    EXPECT_EQ(moves.count(), 1) << "the posted row moved to its place";
    EXPECT_EQ(cell(4, 1), "Z");
    EXPECT_EQ(grid->currentIndex().row(), static_cast<int>(data.currentIndex()));
    goTo(1, 1);
    press(Qt::Key_Insert);
    press(Qt::Key_Escape);
    // Confirms the deletion below so Ctrl+Delete removes the row without a dialog.
    grid->setDeleteQuestion([] { return true; });
    press(Qt::Key_Delete, Qt::ControlModifier);
    data.last();
    // Down from the last row appends; NAME gets "0", then Tab, Backtab and Home reach ID, which
    // gets 7 because it is required.
    press(Qt::Key_Down);
    type("0");
    press(Qt::Key_Tab);
    press(Qt::Key_Backtab);
    press(Qt::Key_Home);
    type("7");
    // Up posts the new row, and "0" sorts before each "N" name, so it moves to index 0.
    press(Qt::Key_Up);
    EXPECT_EQ(cell(0, 1), "0") << "the new row went to its place in the order";
    EXPECT_EQ(grid->currentIndex().row(), static_cast<int>(data.currentIndex()));
    // None of the edits, inserts, deletes or moves above reset the model.
    EXPECT_EQ(resets.count(), 0);
    data.refresh();
    EXPECT_EQ(resets.count(), 1) << "a refresh reads every row again";
    EXPECT_EQ(QtWarnings::seen(), std::vector<std::string>());
    EXPECT_EQ(errors, std::vector<std::string>());
}

TEST_F(ResultGridTest, OpensClosesAndAnEmptyResultPassTheModelChecks)
{
    // Clears warnings left by earlier tests, so the final check sees only this test's.
    QtWarnings::seen().clear();
    QtWarnings warnings;
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    open(3);
    EXPECT_EQ(grid->model()->columnCount(), 5);
    data.close();
    // The second open has a single column, so the model must change its column count from 5 to 1
    // under the tester.
    provider.fields = { fieldDef("ONLY", FieldType::ftString, 4) };
    provider.rows = { { "a" }, { "b" } };
    data.open();
    EXPECT_EQ(grid->model()->columnCount(), 1) << "the fields of the new result";
    EXPECT_EQ(cell(1, 0), "b");
    data.close();
    provider.rows.clear();
    data.open();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // Down on an empty result appends a row and puts the current cell on it.
    press(Qt::Key_Down);
    EXPECT_EQ(grid->model()->rowCount(), 1) << "Down on an empty result appends";
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 0));
    // Escape cancels the unchanged insert and leaves the model empty again.
    press(Qt::Key_Escape);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(QtWarnings::seen(), std::vector<std::string>());
    EXPECT_EQ(errors, std::vector<std::string>());
}

// Rows that join while a load runs arrive as row inserts at the end: the
// model checks hold, the view keeps its current row and may move meanwhile,
// and an edit waits for the end with a message.
TEST_F(ResultGridTest, RowsArrivingWhileLoadingJoinAtTheEndAndPassTheModelChecks)
{
    QtWarnings::seen().clear();
    QtWarnings warnings;
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(grid->model(), &QAbstractItemModel::rowsInserted);
    int seenWhileLoading = 0;
    // Called as rows arrive; it acts once, when at least two batches have come.
    data.setLoadProgress([&](std::uint32_t rows) {
        if (rows < 2 * RecordSink::kBatchRows || seenWhileLoading != 0)
            return;
        // Makes the rows that have arrived so far join the model.
        data.takeArrivedRows();
        seenWhileLoading = grid->model()->rowCount();
        // Ctrl+End moves to the last row that has joined so far.
        press(Qt::Key_End, Qt::ControlModifier);
        // Editing is refused while rows are still loading; the refusal leaves the message in
        // errors.
        EXPECT_FALSE(grid->model()->setData(grid->currentIndex().siblingAtColumn(1), "x", Qt::EditRole));
    });
    open(3000);
    ASSERT_GE(seenWhileLoading, static_cast<int>(RecordSink::kBatchRows));
    EXPECT_LT(seenWhileLoading, 3000);
    EXPECT_EQ(grid->model()->rowCount(), 3000);
    EXPECT_EQ(cell(2999, 0), "3000");
    // Only the first rows reset the view; later rows join as inserts.
    EXPECT_EQ(resets.count(), 1) << "only the first rows reset the view";
    EXPECT_GE(inserts.count(), 1);
    // The row reached while loading stays current after the remaining rows join.
    EXPECT_EQ(grid->currentIndex().row(), seenWhileLoading - 1) << "the row moved to while loading";
    EXPECT_EQ(static_cast<int>(data.currentIndex()), seenWhileLoading - 1);
    EXPECT_EQ(errors, std::vector<std::string> { "The rows are still loading" });
    EXPECT_EQ(data.changeCount(), 0u);
    EXPECT_EQ(QtWarnings::seen(), std::vector<std::string>());
}

// Rows that join below a full screen only move the scroll bar's end; the
// range must still be the one a whole layout gives.
TEST_F(ResultGridTest, RowsJoiningBelowTheScreenGiveTheScrollRangeOfAWholeLayout)
{
    std::vector<std::pair<int, int>> ranges; // after the rows joined, after a whole layout
    data.setLoadProgress([&](std::uint32_t rows) {
        // Acts at each full batch of rows.
        if (rows == 0 || rows % RecordSink::kBatchRows != 0)
            return;
        data.takeArrivedRows();
        QApplication::processEvents(); // the layout the first rows ask for comes later
        const int joined = grid->verticalScrollBar()->maximum();
        // A whole layout recomputes the scroll range from scratch, which the range after the rows
        // joined must equal.
        grid->doItemsLayout();
        ranges.emplace_back(joined, grid->verticalScrollBar()->maximum());
    });
    open(3000);
    ASSERT_GE(ranges.size(), 4u);
    for (const auto& [joined, laidOut] : ranges)
        EXPECT_EQ(joined, laidOut);
    // The range grew as batches joined, so the comparison was made on changing ranges.
    EXPECT_GT(ranges.back().first, ranges.front().first);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
    // Ctrl+End scrolls to the end, and the last row, index 2999, sits at the bottom of the
    // viewport.
    EXPECT_EQ(grid->rowAt(grid->viewport()->height() - 1), 2999);
}

// The indicator column draws itself from the scroll offset; it must look as
// the toolkit's own header over the same rows would.
TEST_F(ResultGridTest, TheIndicatorColumnLooksAsTheToolkitsHeaderWould)
{
    open(3000);
    // A stock header over the same model with the same fixed row size, to compare images against.
    QHeaderView stock(Qt::Vertical, window.get());
    stock.setModel(grid->model());
    stock.setSectionResizeMode(QHeaderView::Fixed);
    stock.setHighlightSections(false);
    stock.setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    // Same size as the grid's header, placed 400 pixels lower.
    stock.setGeometry(grid->verticalHeader()->geometry().translated(0, 400));
    stock.show();
    for (const int row : { 0, 1500, 2999 }) {
        goTo(row, 1);
        QApplication::processEvents();
        // Gives the stock header the grid header's scroll offset, so both show the same rows.
        stock.setOffset(grid->verticalHeader()->offset());
        // Compared at the top, the middle and the end of 3000 rows.
        EXPECT_EQ(grid->verticalHeader()->grab().toImage(), stock.grab().toImage()) << "current row " << row;
    }
}

TEST_F(ResultGridTest, Big5TextShowsThroughTheCodePage)
{
    // Detached first, so the code page can be replaced.
    grid->setDataSet(nullptr, nullptr);
    const CodePage big5("BIG5");
    grid->setDataSet(&data, &big5);
    // The NAME bytes go to the grid as they are; the code page decodes them for display.
    provider.rows = { { "1", "\xa4\xa4\xa4\xe5", std::nullopt, "1", "1" } };
    data.open();
    EXPECT_EQ(cell(0, 1), QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"));
    goTo(0, 1);
    type(QString::fromUtf8("\xe5\xad\x97"));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QString::fromUtf8("\xe5\xad\x97"));
    press(Qt::Key_Return);
    QCoreApplication::processEvents(); // Qt commits an editor's Enter once the editor has seen it
    EXPECT_EQ(editor(), nullptr);
    // The committed text is encoded through the code page into the bytes the field holds.
    EXPECT_EQ(data.fieldByName("NAME").asBytes(), "\xa6\x72");
    EXPECT_EQ(data.state(), S::edit) << "Enter puts the text into the field; the row stays in editing";
    // big5 is local, so the grid is detached before it goes out of scope.
    grid->setDataSet(nullptr, nullptr);
}

} // namespace
} // namespace dravik
