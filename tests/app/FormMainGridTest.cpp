/*
 * Drives the main window's result grid against a real database of five customers, as a user would.
 * Each test runs a statement through the ExecSQL button, then presses keys, types or clicks, and
 * checks three things: the grid, the result set behind it (ClientDataSet1), and the rows on the
 * server as read through a separate connection. SetUp connects, and run must come before any goTo
 * or key, because the grid has no rows until the result set is open. A message box is answered by
 * installing a handler before the key or click that raises it. The fixture records warnings and
 * Yes/No questions, except in FormMainGridBoxes, where the window shows its own boxes. The cases
 * cover column widths and titles, the keyboard, editing, inserting, deleting, failed write-backs,
 * code-page checks and large results.
 */
#include "FormMainDatabaseFixture.h"
#include "MessageBoxAnswer.h"
#include "QtWarnings.h"
#include "TestConnection.h"
#include "app/LoadLine.h"
#include "app/StatementEditorPane.h"
#include "connection/SqlConnection.h"
#include "widgets/GridRules.h"
#include "widgets/ResultGrid.h"
#include "workbench/FieldDef.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWindow>

namespace {

// Five customers; CITY holds Big5 text ("台北" for ID 1), NOTE a memo for ID 2.
const std::vector<std::string> customers {
    "CREATE TABLE CUSTOMER (ID INTEGER NOT NULL, NAME VARCHAR(40), NOTE BLOB SUB_TYPE 1, "
    "CITY CHAR(10) CHARACTER SET BIG_5, AMOUNT NUMERIC(9,2))",
    "INSERT INTO CUSTOMER VALUES (1, 'Ann', NULL, x'A578A55F', 10.5)",
    "INSERT INTO CUSTOMER VALUES (2, 'Bob', 'a note', NULL, NULL)",
    "INSERT INTO CUSTOMER VALUES (3, 'Cid', NULL, NULL, -2)",
    "INSERT INTO CUSTOMER VALUES (4, 'Dee', NULL, NULL, 0)",
    "INSERT INTO CUSTOMER VALUES (5, 'Eve', NULL, NULL, 7.25)",
};

// The window connected to the customers' database; statements run through the
// real ExecSQL button and keys go to the real grid.
class FormMainGrid : public FormMainDatabaseFixture {
protected:
    // The customer statements are handed to FormMainDatabaseFixture as the schema and rows that
    // every test here starts from.
    FormMainGrid()
        : FormMainDatabaseFixture(customers)
    {
    }

    void SetUp() override
    {
        FormMainDatabaseFixture::SetUp();
        // Keys are sent to QApplication's focus widget, which an inactive window does not have, so
        // the window is activated and awaited before connecting.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        pressConnect();
    }

    // Puts the statement into the editor and clicks SpeedButton3. If the result set is not active
    // afterwards, the count of recorded failures goes into the message. The grid then takes focus
    // so the following keys and text reach it.
    void run(const QString& statement)
    {
        form->statementEditor->Memo1->setPlainText(statement);
        QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
        ASSERT_TRUE(form->ClientDataSet1.active()) << failures.size();
        grid()->setFocus();
    }

    ResultGrid* grid() const { return form->DBGrid1; }
    // Reads the display text through the model, so it is what the grid shows rather than the
    // stored value.
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    dravik::ClientDataSet& results() const { return form->ClientDataSet1; }

    // Keys go to the focused control; the offscreen platform may leave none
    // focused after a message box, where a desktop gives the grid its focus back.
    QWidget* focused() const { return QApplication::focusWidget() ? QApplication::focusWidget() : grid(); }
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(focused(), static_cast<Qt::Key>(key), modifiers);
    }
    // Sends a KeyPress carrying only the character as text, with no key code and no release, so a
    // letter such as é reaches the grid or its cell editor without needing a keyboard mapping.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(focused(), &down);
        }
    }
    // Besides moving the view's current cell, this checks that the result set's current record
    // followed it; the key tests rely on that link.
    void goTo(int row, int column)
    {
        grid()->setCurrentIndex(grid()->model()->index(row, column));
        ASSERT_EQ(static_cast<int>(results().currentIndex()), row);
    }
    // Returns null when the focus is not in a line edit, which is how the tests tell that no cell
    // editor is open.
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    // A click into a cell through the window, as the platform delivers it.
    void clickCell(int row, int column)
    {
        // The cell centre is mapped from viewport coordinates into the window's own, because the
        // click goes to the QWindow and travels the platform's path rather than straight to the
        // widget.
        const QPoint inCell = grid()->viewport()->mapTo(
            form.get(), grid()->visualRect(grid()->model()->index(row, column)).center());
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, inCell);
    }

    // Reads the first column of each row through a separate connection, so it shows what the
    // server holds, not what the window's session sees.
    std::vector<std::string> onServer(const std::string& sql) const
    {
        return dravik::test::firstColumnOf(database.remoteName(), sql);
    }

    // Statements run and committed from a session of their own.
    void prepare(const std::vector<std::string>& statements) const
    {
        // This connection lives only inside this call; its statements run one at a time, in order.
        dravik::SqlConnection other;
        dravik::test::connectTo(other, database);
        for (const std::string& sql : statements)
            other.execute(sql, {});
    }

    QStringList titles() const
    {
        QStringList texts;
        for (int c = 0; c < grid()->model()->columnCount(); ++c)
            texts.append(grid()->model()->headerData(c, Qt::Horizontal).toString());
        return texts;
    }

    // Whether the cell lies whole inside the grid's visible area.
    bool onScreen(int row, int column) const
    {
        // The rectangle is empty for a cell outside the view. Containment in the viewport
        // rectangle requires the whole cell to be visible, not just part of it.
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        return !cell.isEmpty() && grid()->viewport()->rect().contains(cell);
    }
};

TEST_F(FormMainGrid, ColumnsTitlesWidthsAndCellTextsComeFromTheResult)
{
    run(QStringLiteral("SELECT * FROM CUSTOMER ORDER BY ID"));
    QAbstractItemModel& model = *grid()->model();
    ASSERT_EQ(model.columnCount(), 5);
    ASSERT_EQ(model.rowCount(), 5);
    QStringList titles;
    for (int c = 0; c < 5; ++c)
        titles.append(model.headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(titles, QStringList({ "ID", "NAME", "NOTE", "CITY", "AMOUNT" }));

    // Widths are measured in widths of the digit 0 in the grid's font, plus 4. For VARCHAR(40)
    // that is 40 × zero + 4.
    const int zero = QFontMetrics(grid()->font()).horizontalAdvance(QLatin1Char('0'));
    const QFontMetrics titleMetrics(grid()->horizontalHeader()->font());
    EXPECT_EQ(grid()->columnWidth(1), 40 * zero + 4) << "VARCHAR(40): forty digits";
    EXPECT_EQ(grid()->columnWidth(3), 20 * zero + 4) << "CHAR(10) in Big5: the twenty bytes the server sends";
    // A title wider than its data still fits: every column is at least its title's width plus 4.
    for (int c = 0; c < 5; ++c)
        EXPECT_GE(grid()->columnWidth(c), titleMetrics.horizontalAdvance(titles[c]) + 4) << c;

    // Row 0's NOTE is NULL and shows "(Memo)"; row 1 holds 'a note' and shows "(MEMO)". Upper case
    // marks a memo that has a value.
    EXPECT_EQ(cell(0, 2), "(Memo)");
    EXPECT_EQ(cell(1, 2), "(MEMO)");
    // The inserted CITY value is four bytes. CHAR(10) in Big5 is twenty bytes wide, so the server
    // pads it with 20 − 4 = 16 blanks.
    EXPECT_EQ(cell(0, 3), QString::fromUtf8("\xe5\x8f\xb0\xe5\x8c\x97") + QString(16, ' '))
        << "Big5 shows as Chinese, with the blanks the server pads the bytes with";
    // NUMERIC(9,2) shows 10.5 with both decimals and aligns right.
    EXPECT_EQ(cell(0, 4), "10.50");
    EXPECT_EQ(model.index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
        Qt::AlignRight);

    // The model reference from the first run is reused. The new column's width comes from its
    // title, since the title is wider than the integer's digits.
    run(QStringLiteral("SELECT ID AS A_TITLE_WIDER_THAN_ITS_NUMBERS FROM CUSTOMER"));
    ASSERT_EQ(model.columnCount(), 1) << "the columns are made anew at every open";
    EXPECT_EQ(grid()->columnWidth(0), titleMetrics.horizontalAdvance("A_TITLE_WIDER_THAN_ITS_NUMBERS") + 4);
}

// Each case starts on row 2, column 1 (NAME) of the five customers.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    int row, column;
    std::size_t rows;
};

// All cases start at (2,1). Home and End keep the row and change the column; Ctrl+Home and
// Ctrl+End keep the column and change the row. Insert adds a row at index 2, which stays current.
const KeyCase keyCases[] = {
    { "Down", Qt::Key_Down, {}, 3, 1, 5 },
    { "Up", Qt::Key_Up, {}, 1, 1, 5 },
    { "Right", Qt::Key_Right, {}, 2, 2, 5 },
    { "Page Down", Qt::Key_PageDown, {}, 4, 1, 5 },
    { "Page Up", Qt::Key_PageUp, {}, 0, 1, 5 },
    { "Home", Qt::Key_Home, {}, 2, 0, 5 },
    { "End", Qt::Key_End, {}, 2, 4, 5 },
    { "Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0, 1, 5 },
    { "Ctrl+End", Qt::Key_End, Qt::ControlModifier, 4, 1, 5 },
    { "Tab", Qt::Key_Tab, {}, 2, 2, 5 },
    { "Shift+Tab", Qt::Key_Backtab, {}, 2, 0, 5 },
    { "Ctrl+Up: first row on screen", Qt::Key_Up, Qt::ControlModifier, 0, 1, 5 },
    { "Ctrl+Page Down: last row on screen", Qt::Key_PageDown, Qt::ControlModifier, 4, 1, 5 },
    { "Insert", Qt::Key_Insert, {}, 2, 1, 6 },
};

TEST_F(FormMainGrid, TheKeyboardTable)
{
    // Each case reruns the statement, so no move or inserted row from an earlier case carries over
    // into the next.
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("SELECT * FROM CUSTOMER ORDER BY ID"));
        goTo(2, 1);
        press(c.key, c.modifiers);
        EXPECT_EQ(static_cast<int>(results().currentIndex()), c.row);
        EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(c.row, c.column));
        EXPECT_EQ(results().recordCount(), c.rows);
    }
    EXPECT_EQ(errors, QStringList());
}

// Down on the last row (index 4) appends a sixth row in insert state. A second Down on that
// untouched row adds nothing more, and Up drops it and returns to browse state on row 4.
TEST_F(FormMainGrid, DownOnTheLastRowAppendsAndUpDropsTheUnchangedRow)
{
    run(QStringLiteral("SELECT * FROM CUSTOMER ORDER BY ID"));
    goTo(4, 1);
    press(Qt::Key_Down);
    ASSERT_EQ(results().recordCount(), 6u);
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::insert);
    EXPECT_EQ(grid()->currentIndex().row(), 5);
    press(Qt::Key_Down);
    EXPECT_EQ(results().recordCount(), 6u);
    press(Qt::Key_Up);
    EXPECT_EQ(results().recordCount(), 5u);
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::browse);
    EXPECT_EQ(grid()->currentIndex().row(), 4);
}

// The first Escape closes the cell editor and restores "Bob" while the row stays in edit state.
// The second Escape cancels the row edit, so no change is left pending.
TEST_F(FormMainGrid, EscTwiceUndoesTheCellThenTheRow)
{
    run(QStringLiteral("SELECT * FROM CUSTOMER ORDER BY ID"));
    goTo(1, 1);
    type(QStringLiteral("Zed"));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "Zed");
    press(Qt::Key_Escape);
    EXPECT_EQ(cell(1, 1), "Bob");
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::edit);
    press(Qt::Key_Escape);
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::browse);
    EXPECT_EQ(results().changeCount(), 0u);
}

// ID is an integer column: "x" opens no editor, while "9" opens one in which "x" and "." are
// refused, leaving "9". The two Escapes undo the cell and then the row. Column 2 (NOTE) is a memo,
// so neither F2 nor typing opens an editor there.
TEST_F(FormMainGrid, AnIntegerCellRefusesALetterAndBlobCellsAreNotEdited)
{
    run(QStringLiteral("SELECT * FROM CUSTOMER ORDER BY ID"));
    goTo(0, 0);
    type(QStringLiteral("x"));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::browse);
    type(QStringLiteral("9"));
    ASSERT_NE(editor(), nullptr);
    type(QStringLiteral("x."));
    EXPECT_EQ(editor()->text(), "9");
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);

    goTo(1, 2);
    press(Qt::Key_F2);
    type(QStringLiteral("y"));
    EXPECT_EQ(editor(), nullptr) << "a memo cell";
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::browse);
}

TEST_F(FormMainGrid, CtrlDeleteAsksAndDeletesOnlyOnOk)
{
    run(QStringLiteral("SELECT * FROM CUSTOMER ORDER BY ID"));
    goTo(1, 1);
    QString seen;
    // The handler must be installed before the key that opens the box. Escape answers Cancel here,
    // and the lambda keeps the box's title, text, icon, buttons and default for the check below.
    dravik::test::answerNextMessageBox(form.get(), Qt::Key_Escape,
        [&](const QMessageBox& box) { seen = dravik::test::describeMessageBox(box); });
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(seen,
        QStringLiteral("Confirm|Delete record?|%1|%2|OK default")
            .arg(int(QMessageBox::Question))
            .arg(int(QMessageBox::Ok | QMessageBox::Cancel)));
    EXPECT_EQ(results().recordCount(), 5u);
    dravik::test::answerNextMessageBox(form.get(), Qt::Key_Return);
    press(Qt::Key_Delete, Qt::ControlModifier);
    // After OK, Bob's row is deleted. Cid moves up into row 1, and the current row stays at index
    // 1.
    EXPECT_EQ(results().recordCount(), 4u);
    EXPECT_EQ(cell(1, 1), "Cid");
    EXPECT_EQ(grid()->currentIndex().row(), 1);
    // IDs are cast to text because onServer returns strings.
    EXPECT_EQ(onServer("SELECT CAST(ID AS VARCHAR(9)) FROM CUSTOMER ORDER BY ID"),
        (std::vector<std::string> { "1", "3", "4", "5" }))
        << "the deletion was written back";
}

// Ordered by NAME DESC, row 4 is Ann (ID 1). Renamed to Fay, the row takes its sorted place: Fay
// comes before Eve, so it becomes row 0, the grid's current row follows the result set's, and ID 1
// reads Fay on the server.
TEST_F(FormMainGrid, AnEditedRowKeepsItsPlaceInADescendingOrder)
{
    run(QStringLiteral("SELECT ID, NAME FROM CUSTOMER ORDER BY NAME DESC"));
    ASSERT_EQ(cell(0, 1), "Eve");
    goTo(4, 1);
    type(QStringLiteral("Fay"));
    press(Qt::Key_Up);
    QStringList names;
    for (int r = 0; r < 5; ++r)
        names.append(cell(r, 1));
    EXPECT_EQ(names, QStringList({ "Fay", "Eve", "Dee", "Cid", "Bob" }));
    EXPECT_EQ(grid()->currentIndex().row(), static_cast<int>(results().currentIndex()));
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(onServer("SELECT NAME FROM CUSTOMER WHERE ID = 1"), std::vector<std::string> { "Fay" });
}

// The keys and clicks of the grid with a cell editor open: each acts on rows
// once, as without the editor.
TEST_F(FormMainGrid, CtrlDeleteWithACellEditorOpenAsksAndDeletesTheRow)
{
    // Ctrl+Delete with an editor open asks once and deletes Bob's row. The "Zed" typed into that
    // row is never written, as the server's rows show.
    run(QStringLiteral("SELECT * FROM CUSTOMER ORDER BY ID"));
    goTo(1, 1);
    type(QStringLiteral("Zed"));
    ASSERT_NE(editor(), nullptr);
    QStringList seen;
    dravik::test::answerNextMessageBox(
        form.get(), Qt::Key_Return, [&](const QMessageBox& box) { seen.append(box.text()); });
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(seen, QStringList { "Delete record?" });
    EXPECT_EQ(results().recordCount(), 4u);
    EXPECT_EQ(cell(1, 1), "Cid");
    EXPECT_EQ(onServer("SELECT CAST(ID AS VARCHAR(9)) || NAME FROM CUSTOMER ORDER BY ID"),
        (std::vector<std::string> { "1Ann", "3Cid", "4Dee", "5Eve" }));
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FormMainGrid, AClickOnAnotherRowAfterTypingAsksOnceAndPostsOnce)
{
    run(QStringLiteral("SELECT ID, NAME FROM CUSTOMER ORDER BY ID"));
    // QtWarnings collects the Qt warnings issued while it lives; none may appear.
    const dravik::test::QtWarnings qtWarnings;
    goTo(0, 1);
    type(QStringLiteral("é"));
    ASSERT_NE(editor(), nullptr);
    // The first question is answered OK; any further one is recorded and cancelled.
    QStringList seen;
    // answer is declared as a std::function before its body so the lambda can capture itself and
    // re-arm for the next box. A second box would be recorded and dismissed with Escape instead of
    // blocking the test.
    std::function<void(QMessageBox&)> answer = [&](QMessageBox& box) {
        seen.append(box.text());
        if (seen.size() > 1)
            return QTest::keyClick(&box, Qt::Key_Escape);
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        dravik::test::onNextMessageBox(form.get(), answer);
    };
    dravik::test::onNextMessageBox(form.get(), answer);
    clickCell(2, 1);
    EXPECT_EQ(seen.size(), 1) << seen.join('|').toStdString();
    EXPECT_EQ(results().currentIndex(), 2u);
    EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(2, 1));
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::browse);
    // The server holds "?" because OK stored a character that the connection's code page, BIG5,
    // cannot hold.
    EXPECT_EQ(onServer("SELECT NAME FROM CUSTOMER WHERE ID = 1"), std::vector<std::string> { "?" });
    EXPECT_EQ(dravik::test::QtWarnings::seen(), std::vector<std::string>());
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(warnings, QStringList());
}

// Insert on the row of ID 3 shows the new row above it; leaving the new row
// untouched drops it, and Down lands on ID 3, the row shown below it.
TEST_F(FormMainGrid, LeavingAnUntouchedInsertedRowLandsOnItsNeighbour)
{
    // lands is the ID shown in column 0 of the row the cursor ends on. Insert on row 2 (ID 3) puts
    // the new row at index 2 and pushes ID 3 to row 3. Dropping the new row brings ID 3 back to
    // index 2 for Down, while Up lands on ID 2 at index 1.
    const struct {
        const char* name;
        bool openEditor;
        int key;
        const char* lands;
    } cases[] = {
        { "Down", false, Qt::Key_Down, "3" },
        { "Down, a cell editor open", true, Qt::Key_Down, "3" },
        { "Up", false, Qt::Key_Up, "2" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("SELECT * FROM CUSTOMER ORDER BY ID"));
        goTo(2, 1);
        press(Qt::Key_Insert);
        ASSERT_EQ(results().recordCount(), 6u);
        ASSERT_EQ(cell(3, 0), "3");
        if (c.openEditor) {
            press(Qt::Key_F2);
            ASSERT_NE(editor(), nullptr);
        }
        press(c.key);
        EXPECT_EQ(results().recordCount(), 5u);
        EXPECT_EQ(results().state(), dravik::ClientDataSet::State::browse);
        EXPECT_EQ(cell(grid()->currentIndex().row(), 0), c.lands);
        EXPECT_EQ(grid()->currentIndex().row(), static_cast<int>(results().currentIndex()));
    }
    // Counting on the server confirms that none of the dropped rows were ever inserted.
    EXPECT_EQ(
        onServer("SELECT CAST(COUNT(*) AS VARCHAR(9)) FROM CUSTOMER"), std::vector<std::string> { "5" });
    EXPECT_EQ(errors, QStringList());
}

// The question before the result set's rows go counts an edit not yet posted:
// text still in the cell editor, or already in the row; No keeps it.
TEST_F(FormMainGrid, AnUnpostedEditCountsInTheQuestionBeforeItIsDropped)
{
    // Builds the window's question text for a given change count; with 2, it reads "2 changes have
    // not been written to the server. Discard them?".
    const auto question = [](int changes) {
        return QString::number(changes) + " changes have not been written to the server. Discard them?";
    };
    run(QStringLiteral("SELECT ID, NAME FROM CUSTOMER ORDER BY ID"));
    // One change pending: another user changed Bob's row first.
    prepare({ "UPDATE CUSTOMER SET NAME = 'Zoe' WHERE ID = 2" });
    goTo(1, 1);
    type(QStringLiteral("Bea"));
    press(Qt::Key_Down);
    ASSERT_EQ(results().changeCount(), 1u);
    ASSERT_EQ(warnings.size(), 1);

    grid()->setFocus();
    goTo(0, 1);
    type(QStringLiteral("Amy"));
    ASSERT_NE(editor(), nullptr);
    yesNoAnswers = { false };
    form->close();
    // One pending change plus the text still in the editor makes 2. Answering No keeps the window
    // open and the editor's text intact.
    EXPECT_EQ(questions, QStringList { question(2) }) << "the text in the cell editor counts";
    EXPECT_TRUE(form->isVisible());
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "Amy");

    // Into the statement editor: the typed text goes into its field, the row stays in editing.
    form->statementEditor->Memo1->setFocus();
    form->statementEditor->Memo1->setPlainText(QStringLiteral("SELECT * FROM CUSTOMER"));
    yesNoAnswers = { false };
    // Ctrl+Return in the statement editor asks the same question. No leaves the old two-field
    // result open with the row still in edit.
    QTest::keyClick(form->statementEditor->Memo1, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(questions, QStringList({ question(2), question(2) }));
    EXPECT_EQ(results().fieldCount(), 2u) << "the statement did not run";
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::edit);
    EXPECT_EQ(results().fieldByName("NAME").displayText(), "Amy");

    // An edit of the row already pending is no further change.
    grid()->setFocus();
    // Escape undoes "Amy" in row 0. Typing into row 1, whose change is already pending, adds no
    // change, so the third question counts 1.
    press(Qt::Key_Escape);
    goTo(1, 1);
    type(QStringLiteral("x"));
    ASSERT_NE(editor(), nullptr);
    yesNoAnswers = { false };
    form->close();
    EXPECT_EQ(questions.size(), 3);
    EXPECT_EQ(questions.value(2), question(1));

    // Yes discards the pending change, and the window closes.
    yesNoAnswers = { true };
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(errors, QStringList());
}

// The server ends the window's session; the post that finishes an edit on a
// move fails as a whole: the warning shows and the move does not happen.
TEST_F(FormMainGrid, AWriteBackThatFailsAsAWholeStopsTheMoveThatPosted)
{
    run(QStringLiteral("SELECT ID, NAME FROM CUSTOMER ORDER BY ID"));
    dravik::SqlConnection other;
    dravik::test::connectTo(other, database);
    // Another session ends the window's attachment on the server, so the window's next post fails
    // as a whole.
    dravik::test::killAttachment(other, dravik::test::attachmentIdOf(form->SQLCon_Loc));
    goTo(0, 1);
    type(QStringLiteral("Amy"));
    press(Qt::Key_Down);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("The change could not be written to the server:")))
        << warnings[0].toStdString();
    EXPECT_EQ(results().currentIndex(), 0u) << "the move did not happen";
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::browse) << "the row stays posted";
    EXPECT_EQ(results().changeCount(), 1u);
    EXPECT_EQ(errors, QStringList()) << "shown once, in the warning box";

    // The next post opens the connection again and sends both changes.
    press(Qt::Key_Down);
    type(QStringLiteral("Bea"));
    press(Qt::Key_Up);
    EXPECT_EQ(results().currentIndex(), 0u);
    EXPECT_EQ(results().changeCount(), 0u);
    EXPECT_EQ(onServer("SELECT NAME FROM CUSTOMER WHERE ID < 3 ORDER BY ID"),
        (std::vector<std::string> { "Amy", "Bea" }));
}

// A value with a character Big5 cannot hold goes into its field only when the
// user answers OK in the question box; Cancel drops the typed text and leaves
// the row, on the server too, as it was.
TEST_F(FormMainGrid, AValueTheCodePageCannotHoldIsStoredOnlyOnOk)
{
    run(QStringLiteral("SELECT ID, NAME FROM CUSTOMER ORDER BY ID"));
    QStringList seen;
    const auto keep = [&](const QMessageBox& box) { seen.append(dravik::test::describeMessageBox(box)); };
    // Every call makes the window active again and refocuses the grid, because the previous box
    // may have left neither active.
    const auto typeIntoName = [&](int row) {
        QApplication::setActiveWindow(form.get());
        grid()->setFocus();
        goTo(row, 1);
        type(QStringLiteral("é"));
        ASSERT_NE(editor(), nullptr);
    };

    typeIntoName(0);
    // Cancel drops "é". The move to row 1 still happens, and neither the grid nor the server
    // changes.
    dravik::test::clickInNextMessageBox(form.get(), QMessageBox::Cancel, keep);
    press(Qt::Key_Down);
    // The description is title, text, icon, buttons and default button. Here the box has Question
    // icon, OK and Cancel buttons, and a default that is not OK.
    EXPECT_EQ(seen,
        QStringList { QStringLiteral("Dravik|The value has characters that code page BIG5 cannot hold: "
                                     "é (U+00E9).\nThe server would get \"?\" in their place. Store it "
                                     "anyway?|%1|%2|other default")
                          .arg(int(QMessageBox::Question))
                          .arg(int(QMessageBox::Ok | QMessageBox::Cancel)) });
    EXPECT_EQ(results().currentIndex(), 1u) << "the move went on";
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::browse);
    EXPECT_EQ(results().changeCount(), 0u);
    EXPECT_EQ(cell(0, 1), "Ann");
    EXPECT_EQ(onServer("SELECT NAME FROM CUSTOMER WHERE ID = 1"), std::vector<std::string> { "Ann" });

    // Enter asks as the editor loses its focus to the box, once.
    typeIntoName(1);
    dravik::test::answerNextMessageBox(form.get(), Qt::Key_Return, keep);
    // Return in the editor commits the cell; the editor loses focus to the box, which asks once.
    // Return in the box takes its default, Cancel, so "Bob" stays and the row stays in edit until
    // Escape.
    press(Qt::Key_Return);
    // The box appears only once events run, so QTRY_COMPARE waits for it. The processEvents and
    // the second check prove that no other box follows.
    QTRY_COMPARE(seen.size(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(cell(1, 1), "Bob") << "Enter takes Cancel, the default";
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::edit);
    press(Qt::Key_Escape);
    EXPECT_EQ(results().state(), dravik::ClientDataSet::State::browse);

    typeIntoName(0);
    // After OK, "?" is stored in the cell and posted by the Down, leaving no change pending.
    dravik::test::clickInNextMessageBox(form.get(), QMessageBox::Ok, keep);
    press(Qt::Key_Down);
    EXPECT_EQ(seen.size(), 3);
    EXPECT_EQ(cell(0, 1), "?");
    EXPECT_EQ(results().changeCount(), 0u);
    EXPECT_EQ(onServer("SELECT NAME FROM CUSTOMER WHERE ID = 1"), std::vector<std::string> { "?" });
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(warnings, QStringList());
}

// The window showing its own warning box and question box, answered as a user
// answers them; another user changes the server.
class FormMainGridBoxes : public FormMainGrid {
protected:
    // Set in the constructor because FormMainGrid::SetUp already uses the window, so the window is
    // made during SetUp, before any test body runs.
    FormMainGridBoxes() { realWriteBackBoxes = true; }

    void SetUp() override
    {
        FormMainGrid::SetUp();
        // The other user's session is connected after the window has connected.
        dravik::test::connectTo(other, database);
    }

    // Clicks into the grid (after a box the offscreen platform gives the
    // window no focus back), types a new NAME into the row and moves off it,
    // which posts the row.
    void rename(int row, const QString& name)
    {
        // F2 opens the editor and Ctrl+A selects its text, so the typed name replaces the old one.
        // Down from row 0 and Up from any other row move off the row, which posts it.
        QApplication::setActiveWindow(form.get());
        grid()->setFocus();
        goTo(row, 1);
        press(Qt::Key_F2);
        press(Qt::Key_A, Qt::ControlModifier);
        type(name);
        press(row == 0 ? Qt::Key_Down : Qt::Key_Up);
    }

    // Answers the next question box with a key or a click; keeps what it showed.
    void answerQuestion(Qt::Key key) { dravik::test::answerNextMessageBox(form.get(), key, keepQuestion()); }
    void answerQuestion(QMessageBox::StandardButton button)
    {
        dravik::test::clickInNextMessageBox(form.get(), button, keepQuestion());
    }
    std::function<void(const QMessageBox&)> keepQuestion()
    {
        // section(…, 0, -2) drops the description's last field, and the Yes or No default is
        // appended in its place; this matches questionBox's format.
        return [this](const QMessageBox& box) {
            shownBoxes.append(dravik::test::describeMessageBox(box).section('|', 0, -2)
                + (box.defaultButton() == box.button(QMessageBox::No) ? "|No default" : "|Yes default"));
        };
    }

    std::vector<std::string> names() const { return onServer("SELECT NAME FROM CUSTOMER ORDER BY ID"); }

    dravik::SqlConnection other;
    QStringList shownBoxes;
};

// The question for one pending change, with Yes and No buttons and No as the default.
const QString questionBox
    = QStringLiteral("Dravik|1 changes have not been written to the server. Discard them?|%1|%2|No default")
          .arg(int(QMessageBox::Question))
          .arg(int(QMessageBox::Yes | QMessageBox::No));

TEST_F(FormMainGridBoxes, ARefusedEditIsShownInTheWarningBoxAndKeptInTheGrid)
{
    run(QStringLiteral("SELECT ID, NAME FROM CUSTOMER ORDER BY ID"));
    // The other user changes ID 1 first, so posting "Amy" finds the row changed and the window
    // shows its own warning box; Return closes it.
    other.execute("UPDATE CUSTOMER SET NAME = 'Zoe' WHERE ID = 1", {});
    QString seen;
    dravik::test::answerNextMessageBox(form.get(), Qt::Key_Return,
        [&](const QMessageBox& box) { seen = dravik::test::describeMessageBox(box).section('|', 0, -2); });
    rename(0, QStringLiteral("Amy"));
    EXPECT_EQ(seen,
        QStringLiteral("Dravik|The change to row 1 could not be written to the server:\n"
                       "Record not found or changed by another user\n\n"
                       "The change stays pending and will be sent again with the next post or delete.|%1|%2")
            .arg(int(QMessageBox::Warning))
            .arg(int(QMessageBox::Ok)));
    EXPECT_EQ(cell(0, 1), "Amy");
    EXPECT_EQ(results().changeCount(), 1u);
    EXPECT_EQ(names(), (std::vector<std::string> { "Zoe", "Bob", "Cid", "Dee", "Eve" }));
    EXPECT_EQ(errors, QStringList());

    // The other user's change undone, the next edit sends both.
    other.execute("UPDATE CUSTOMER SET NAME = 'Ann' WHERE ID = 1", {});
    rename(1, QStringLiteral("Bea"));
    EXPECT_EQ(results().changeCount(), 0u);
    EXPECT_EQ(names(), (std::vector<std::string> { "Amy", "Bea", "Cid", "Dee", "Eve" }));
}

TEST_F(FormMainGridBoxes, ExecSqlAndClosingAskInTheQuestionBoxAndOnlyYesDropsTheChanges)
{
    run(QStringLiteral("SELECT ID, NAME FROM CUSTOMER ORDER BY ID"));
    other.execute("UPDATE CUSTOMER SET NAME = 'Zoe' WHERE ID = 1", {});
    // Return closes the warning that the failed post of "Amy" raises, leaving one change pending.
    dravik::test::answerNextMessageBox(form.get(), Qt::Key_Return);
    rename(0, QStringLiteral("Amy"));
    ASSERT_EQ(results().changeCount(), 1u);

    // Enter takes No, the default: the statement does not run.
    answerQuestion(Qt::Key_Return);
    form->statementEditor->Memo1->setPlainText(QStringLiteral("SELECT * FROM CUSTOMER"));
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(shownBoxes, QStringList { questionBox });
    EXPECT_EQ(results().fieldCount(), 2u) << "the statement did not run";
    EXPECT_EQ(cell(0, 1), "Amy");

    answerQuestion(QMessageBox::No);
    form->close();
    EXPECT_EQ(shownBoxes.size(), 2);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(results().changeCount(), 1u);

    // Yes on ExecSQL runs the five-column SELECT * and drops the change. The server keeps the
    // other user's "Zoe".
    answerQuestion(QMessageBox::Yes);
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(shownBoxes.size(), 3);
    EXPECT_EQ(results().fieldCount(), 5u) << "the statement ran";
    EXPECT_EQ(results().changeCount(), 0u);
    EXPECT_EQ(names(), (std::vector<std::string> { "Zoe", "Bob", "Cid", "Dee", "Eve" }));

    rename(1, QStringLiteral("Bea"));
    // The other user's update puts Bob back after "Bea" was written, so the post of "Bee" finds
    // the row changed and leaves one change pending.
    other.execute("UPDATE CUSTOMER SET NAME = 'Bob' WHERE ID = 2", {});
    dravik::test::answerNextMessageBox(form.get(), Qt::Key_Return);
    rename(1, QStringLiteral("Bee"));
    ASSERT_EQ(results().changeCount(), 1u);
    answerQuestion(QMessageBox::Yes);
    form->close();
    // Each of the four questions, for ExecSQL and for closing, had the same text and No as its
    // default.
    EXPECT_EQ(shownBoxes, QStringList(4, questionBox));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FormMainGrid, TheWindowShowsTheResult)
{
    run(QStringLiteral("SELECT * FROM CUSTOMER ORDER BY ID"));
    goTo(0, 1);
    // Without this call, the scroll bars would not yet be laid out when checked below.
    QCoreApplication::processEvents(); // the view lays its scroll bars out once the events run
    const QImage shot = form->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_GT(grid()->height(), 5 * grid()->verticalHeader()->defaultSectionSize()) << "five rows fit";
    EXPECT_TRUE(grid()->horizontalScrollBar()->isVisible()) << "the columns are wider than the grid";
    saveScreenshot(form.get(), QStringLiteral("window-with-result"));
}

// Results the grid must take whole: every row, every column and every byte
// arrives, shows and can be reached, with no message and nothing left behind.
TEST_F(FormMainGrid, AHundredThousandRowsWithBlobsFillTheGrid)
{
    // EXECUTE BLOCK inserts IDs 0 to 99999. NOTE is filled on every tenth row and DATA on every
    // thousandth.
    prepare({ "CREATE TABLE M (ID INTEGER NOT NULL, NOTE BLOB SUB_TYPE 1, DATA BLOB SUB_TYPE 0)",
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
        "INSERT INTO M VALUES (:I, IIF(MOD(:I, 10) = 0, 'note ' || :I, NULL), "
        "IIF(MOD(:I, 1000) = 0, x'00FF', NULL)); I = I + 1; END END" });
    run(QStringLiteral("SELECT * FROM M ORDER BY ID"));
    EXPECT_EQ(failures.size(), 0);
    EXPECT_FALSE(form->LoadLine1->isVisible()) << "no load line left behind";
    ASSERT_EQ(grid()->model()->rowCount(), 100000);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid()->currentIndex().row(), 99999);
    EXPECT_TRUE(onScreen(99999, 0)) << "the last row is shown";
    saveScreenshot(form.get(), QStringLiteral("grid-last-of-100000-rows"));
    EXPECT_EQ(cell(99999, 0), "99999");
    // ID 99999 has no NOTE and shows "(Memo)"; 99990 has one and shows "(MEMO)". DATA is set on
    // 99000 and shows "(BLOB)", but not on 99001, which shows "(Blob)".
    EXPECT_EQ(cell(99999, 1), "(Memo)");
    EXPECT_EQ(cell(99990, 1), "(MEMO)");
    EXPECT_EQ(cell(99000, 2), "(BLOB)");
    EXPECT_EQ(cell(99001, 2), "(Blob)");
    // Field 1 is NOTE: the whole text must arrive, not just a marker for it.
    EXPECT_EQ(results().recordAt(99990).asBytes(1), "note 99990") << "BLOB values arrive whole";
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FormMainGrid, FiveHundredColumnsEachGetAColumnUpToTheLast)
{
    // Columns alternate: odd-numbered ones are INTEGER and even-numbered ones VARCHAR(8). The
    // first row's Ci holds i×3, so C500 holds 1500. The second row sets only C1, so its C500 is
    // empty and shows "".
    std::string create = "CREATE TABLE W (";
    std::string values;
    for (int i = 1; i <= 500; ++i) {
        create += (i > 1 ? ", C" : "C") + std::to_string(i) + (i % 2 ? " INTEGER" : " VARCHAR(8)");
        values += (i > 1 ? ", " : "") + std::to_string(i * 3);
    }
    prepare({ create + ")", "INSERT INTO W VALUES (" + values + ")", "INSERT INTO W (C1) VALUES (7)" });
    run(QStringLiteral("SELECT * FROM W ORDER BY C1"));
    EXPECT_EQ(failures.size(), 0);
    ASSERT_EQ(grid()->model()->columnCount(), 500);
    EXPECT_EQ(titles().last(), "C500");
    const int zero = QFontMetrics(grid()->font()).horizontalAdvance(QLatin1Char('0'));
    // C500 is VARCHAR(8), so its width is 8 × zero + 4.
    EXPECT_EQ(grid()->columnWidth(499), 8 * zero + 4);
    EXPECT_EQ(cell(0, 499), "1500");
    EXPECT_EQ(cell(1, 499), "");
    goTo(0, 0);
    press(Qt::Key_End);
    EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(0, 499));
    EXPECT_TRUE(onScreen(0, 499)) << "the grid scrolled to the last column";
    EXPECT_GT(grid()->horizontalScrollBar()->value(), 0);
}

TEST_F(FormMainGrid, RepeatedNamesOnAJoinAreNumberedAndLongNamesFitTheirTitles)
{
    // The test depends on this name being exactly 31 characters long, which the assert checks. The
    // join pairs each ID with the next one, giving four rows.
    const QString longName = QStringLiteral("A_NAME_OF_THE_LONGEST_LENGTH_31");
    ASSERT_EQ(longName.size(), 31);
    run(QStringLiteral("SELECT A.ID, B.ID, A.NAME AS %1, B.NAME AS %1 FROM CUSTOMER A "
                       "JOIN CUSTOMER B ON B.ID = A.ID + 1 ORDER BY A.ID")
            .arg(longName));
    EXPECT_EQ(failures.size(), 0);
    // A repeated name gets "_1" appended, including the 31-character one.
    EXPECT_EQ(titles(), QStringList({ "ID", "ID_1", longName, longName + "_1" }));
    ASSERT_EQ(grid()->model()->rowCount(), 4);
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 1), "2");
    EXPECT_EQ(cell(3, 3), "Eve");
    const QFontMetrics titleMetrics(grid()->horizontalHeader()->font());
    // Column 3 takes the wider of VARCHAR(40)'s digits and its title with "_1".
    EXPECT_EQ(grid()->columnWidth(3),
        std::max(40 * QFontMetrics(grid()->font()).horizontalAdvance('0') + 4,
            titleMetrics.horizontalAdvance(longName + "_1") + 4));
}

// Texts are Big5 here: 0xFF starts no character, and 0xA4 before a digit or a
// blank is a lead byte without its second byte.
TEST_F(FormMainGrid, BytesInvalidInTheCodePageShowAndGoBackUnchanged)
{
    prepare({ "CREATE TABLE ODD (ID INTEGER NOT NULL, NAME VARCHAR(10), CODE CHAR(4), NOTE VARCHAR(10))",
        "INSERT INTO ODD VALUES (1, x'FFA43041A4A4', x'A4', 'n')",
        "INSERT INTO ODD VALUES (2, 'b', 'c', 'd')" });
    run(QStringLiteral("SELECT * FROM ODD ORDER BY ID"));
    EXPECT_EQ(failures.size(), 0);
    // Each byte that forms no character shows as U+F700 plus the byte: 0xFF becomes U+F7FF and
    // 0xA4 becomes U+F7A4.
    const QString shown = QString(QChar(0xF7FF)) + QChar(0xF7A4) + "0A" + QChar(0x4E2D);
    EXPECT_EQ(cell(0, 1).toUcs4(), shown.toUcs4()) << "each byte with no character kept as one of its own";
    // The CHAR(4) value is one byte followed by three pad blanks.
    EXPECT_EQ(cell(0, 2), QChar(0xF7A4) + QStringLiteral("   "));

    goTo(0, 3);
    type(QStringLiteral("m"));
    press(Qt::Key_Down);
    // No warning shows, so the update matched row 1 by its original bytes, even though they hold
    // no valid text.
    EXPECT_EQ(warnings, QStringList()) << "the row was found by its bytes";
    EXPECT_EQ(onServer("SELECT NOTE FROM ODD WHERE ID = 1"), std::vector<std::string> { "m" });

    goTo(0, 1);
    press(Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    press(Qt::Key_End);
    type(QStringLiteral("z"));
    press(Qt::Key_Down);
    EXPECT_EQ(warnings, QStringList());
    // The server holds the original six bytes of NAME followed by the typed z, with nothing
    // converted.
    const std::string typedOnto = std::string("\xff\xa4") + "0A\xa4\xa4z";
    EXPECT_EQ(onServer("SELECT NAME FROM ODD WHERE ID = 1"), std::vector<std::string> { typedOnto })
        << "the typed character joined the bytes as they were";
    EXPECT_EQ(onServer("SELECT CODE FROM ODD WHERE ID = 1"), std::vector<std::string> { "\xa4   " });
    EXPECT_EQ(errors, QStringList());
}

} // namespace
