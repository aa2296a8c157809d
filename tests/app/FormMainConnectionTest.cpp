/*
 * Drives the main window's connection bar, catalog tree, condition bar and statement editor with
 * simulated clicks and keys against a fresh test-server database holding one CUSTOMER table.
 * Checks are made on the connection's open state and parameters, the tree's table nodes, the
 * editor text, the password boxes shown and the collected errors. FormMainConnection adds helpers
 * for picking the password mode, retyping a drop-down and clicking the first table node. The
 * fixture's SetUp has already written settings naming the database and created the window.
 * FormMainHistory checks the drop-down history rule without a server, calling create() itself.
 */
#include "FormMainDatabaseFixture.h"
#include "PasswordBoxAnswers.h"
#include "TestConnection.h"
#include "app/RadioGroup.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

using dravik::test::testServerPassword;

// The only statement run on the new database, so the tree shows exactly one table node with two
// columns, NAME and CITY; later checks such as tableNodes().size() == 1 and columns.size() == 2
// rely on it.
const std::vector<std::string> oneTable { "CREATE TABLE CUSTOMER (NAME CHAR(20), CITY VARCHAR(20))" };

class FormMainConnection : public FormMainDatabaseFixture {
protected:
    FormMainConnection()
        : FormMainDatabaseFixture(oneTable)
    {
    }

    // The item is the button index in RadioGroup2; the first test uses 0 for its "Windows" cases
    // and 1 for its "Linux" cases.
    void chooseMode(int item)
    {
        QTest::mouseClick(form->connectionBar->RadioGroup2->button(item), Qt::LeftButton);
    }

    void retype(QComboBox* dropDown, const QString& text)
    {
        // Selecting everything lets the first typed character replace the old text; empty text
        // sends no character, so a Backspace has to remove the selection.
        dropDown->lineEdit()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(dropDown, Qt::Key_Backspace);
        // As the keyboard or an input method delivers them, letters beyond ASCII too.
        for (const QChar c : text)
            QTest::sendKeyEvent(
                QTest::Click, dropDown->lineEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        // A failed assertion records a fatal failure and returns from this helper only, so the
        // calling test goes on.
        ASSERT_EQ(dropDown->currentText(), text);
    }

    void clickCustomer()
    {
        // Child 0 is CUSTOMER, the only table the fixture creates.
        form->catalogPane->TreeView1->expandItem(root());
        click(root()->child(0));
    }
};

// A password the server refuses asks in the box; here it is cancelled, which
// shows nothing more.
TEST_F(FormMainConnection, EachConnectTakesTheModesPasswordFromTheSettingsOrItsDefault)
{
    // A case connects exactly when the password it expects to be sent equals this one.
    const std::string server = testServerPassword();
    // Cases with no password line in the options expect the mode's built-in default to be sent.
    const struct {
        const char* what;
        std::string options;
        int mode;
        std::string sent;
    } cases[] = {
        { "Windows, set", "WindowsPassword=" + server + "\r\nLinuxPassword=x\r\n", 0, server },
        { "Linux, default", "", 1, "tidewalk" },
        { "Linux, set", "WindowsPassword=x\r\nLinuxPassword=" + server + "\r\n", 1, server },
        { "Windows, wrong", "WindowsPassword=wrong\r\n", 0, "wrong" },
        { "Windows, default", "", 0, "quillfern" },
    };
    // Replies queued here answer the password boxes in turn, and seen records each box that was
    // shown.
    PasswordBoxAnswers passwordBoxes;
    for (const auto& c : cases) {
        // The settings are rewritten before every press, so each case shows that a connect reads
        // the file again.
        writeSettings(c.options);
        chooseMode(c.mode);
        errors.clear();
        const QStringList treeBefore = tableNodes();
        const bool connects = c.sent == server;
        // An empty reply answers the box that a refused password brings up, which cancels it.
        if (!connects)
            passwordBoxes.reply({});
        // Counting from the current size lets the check below demand exactly one new box for a
        // refused case and none for one that connects.
        const qsizetype boxes = passwordBoxes.seen.size();
        pressConnect();
        EXPECT_EQ(form->SQLCon_Loc.params().value("Password"), c.sent) << c.what;
        EXPECT_EQ(form->SQLCon_Loc.isOpen(), connects) << c.what;
        EXPECT_TRUE(errors.isEmpty()) << c.what;
        EXPECT_EQ(passwordBoxes.seen.size(), boxes + (connects ? 0 : 1)) << c.what;
        // A refused connect must leave the tree exactly as it was before the press.
        if (connects)
            EXPECT_EQ(tableNodes().size(), 1) << c.what;
        else
            EXPECT_EQ(tableNodes(), treeBefore) << c.what << ": a failed connect leaves the tree";
    }
}

// An empty path leaves the open connection and its parameters untouched and reports nothing, while
// three blanks are not trimmed and are tried as a database name.
TEST_F(FormMainConnection, AnEmptyPathDoesNothingEvenToAnOpenConnectionButBlanksGoOn)
{
    pressConnect();
    ASSERT_TRUE(form->SQLCon_Loc.isOpen());
    // These parameter lines are compared after the empty-path press to show nothing was reopened.
    const std::vector<std::string> params = form->SQLCon_Loc.params().lines();
    retype(form->connectionBar->ComboBox1, QString());
    pressConnect();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(form->SQLCon_Loc.params().lines(), params);
    EXPECT_EQ(tableNodes().size(), 1);
    EXPECT_TRUE(errors.isEmpty());

    retype(form->connectionBar->ComboBox1, QStringLiteral("   "));
    pressConnect();
    EXPECT_FALSE(form->SQLCon_Loc.isOpen());
    // The database parameter is host, a colon and the path as typed, here the three blanks, so
    // this connect fails with one error.
    EXPECT_EQ(form->SQLCon_Loc.params().value("Database"), dravik::test::testServerHost() + ":   ");
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(FormMainConnection, ConnectWhileConnectedReconnectsAndRefillsTheTree)
{
    pressConnect();
    ASSERT_EQ(tableNodes().size(), 1);
    {
        // The second connection lives only inside this block; its new table can appear in the tree
        // only if the reconnect reads the catalog again.
        dravik::SqlConnection other;
        dravik::test::connectTo(other, database);
        other.execute("CREATE TABLE ADDED_LATER (ID INTEGER)", {});
    }
    // The reconnect must leave the editor's text alone.
    form->statementEditor->Memo1->setPlainText(QStringLiteral("kept"));
    pressConnect();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(tableNodes().size(), 2) << "the tree is read again after the reconnect";
    EXPECT_EQ(form->statementEditor->Memo1->toPlainText(), QStringLiteral("kept"));
}

TEST_F(FormMainConnection, DisConnectEmptiesTheTreeAndTheEditorAndKeepsTheRest)
{
    pressConnect();
    clickCustomer();
    // The column list CUSTOMER filled in; it must outlast the disconnect together with the edit
    // text set next.
    const QStringList columns = itemsOf(form->conditionBar->ComboField);
    form->conditionBar->ComboField->setEditText(QStringLiteral("CITY"));
    ASSERT_EQ(columns.size(), 2);

    // Disconnecting closes the connection and clears the tree and the editor, but the condition
    // bar and the current table name stay.
    form->DisConnect1->trigger();
    EXPECT_FALSE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(form->catalogPane->TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(form->statementEditor->Memo1->toPlainText(), QString());
    EXPECT_EQ(itemsOf(form->conditionBar->ComboField), columns);
    EXPECT_EQ(form->conditionBar->ComboField->currentText(), QStringLiteral("CITY"));
    EXPECT_EQ(form->catalogPane->CurrentTableName, "CUSTOMER");

    // A second disconnect, with the connection already closed, still empties the editor.
    form->statementEditor->Memo1->setPlainText(QStringLiteral("typed"));
    form->DisConnect1->trigger();
    EXPECT_EQ(form->statementEditor->Memo1->toPlainText(), QString()) << "also while closed";
    EXPECT_TRUE(errors.isEmpty());
}

// Under the Big5 code page, a path with letters Big5 has and letters it lacks
// reaches the server as the file system names it.
TEST_F(FormMainConnection, NonAsciiPathsReachTheServerInUtf8)
{
    // The links are made next to the test database so they lie in the same folder tree.
    const QString databaseFolder = QFileInfo(QString::fromStdString(database.path())).absolutePath();
    for (const QString& path : { databaseFolder + QStringLiteral("/資料庫/測試.fdb"),
             databaseFolder + QStringLiteral("/café/données.fdb") }) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        // A hard link gives the same database file a non-ASCII name, encoded as the file system
        // expects; on failure the message shows the errno text.
        ASSERT_EQ(::link(database.path().c_str(), QFile::encodeName(path).constData()), 0) << strerror(errno);
        retype(form->connectionBar->ComboBox1, path);
        pressConnect();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
        EXPECT_TRUE(form->SQLCon_Loc.isOpen()) << path.toStdString();
        EXPECT_EQ(tableNodes().size(), 1) << path.toStdString();
        errors.clear();
    }
}

// Firebird 3 pads catalog names to 93 bytes; the editor's statement and the
// condition built from them keep blanks only up to 31 bytes.
TEST_F(FormMainConnection, TableAndColumnNamesArePaddedToThirtyOneBytesSoConditionsStayInView)
{
    pressConnect();
    clickCustomer();
    QComboBox* column = form->conditionBar->ComboField;
    // MatchStartsWith finds the item even though the catalog pads its name with blanks.
    column->setCurrentIndex(column->findText(QStringLiteral("NAME"), Qt::MatchStartsWith));
    form->conditionBar->ComboEqual->setEditText(QStringLiteral(">="));
    form->conditionBar->Edit2->setText(QStringLiteral("A"));
    QTest::mouseClick(form->conditionBar->SpeedButton4, Qt::LeftButton);
    // Worked numbers: "CUSTOMER" is 8 bytes plus 23 blanks and "NAME" is 4 plus 27, each 31 bytes;
    // the column is then followed by one blank before the operator.
    EXPECT_EQ(form->statementEditor->Memo1->toPlainText(),
        "SELECT * FROM CUSTOMER" + QString(23, QLatin1Char(' ')) + "\nwhere NAME"
            + QString(27, QLatin1Char(' ')) + " >= 'A'\n");
    saveScreenshot(form.get(), QStringLiteral("condition-in-view"));
}

// A table click, Down in the tree, "前100筆", "Delete Data", "Clear" and
// "DisConnect" each replace the editor's text in one step Ctrl+Z takes back.
TEST_F(FormMainConnection, CtrlZBringsBackTheHandWrittenStatementAfterEachReplacement)
{
    pressConnect();
    // This first click fills the editor and makes CUSTOMER the current table before any case runs.
    clickCustomer();
    QPlainTextEdit* memo = form->statementEditor->Memo1;
    const struct {
        const char* what;
        std::function<void()> replace;
    } cases[] = {
        { "table click", [&] { clickCustomer(); } },
        { "Down in the tree",
            [&] {
                // Making the root current means Down moves to its first child, CUSTOMER;
                // pressInTree then runs what the key queued before the check.
                form->catalogPane->TreeView1->setCurrentItem(root());
                pressInTree(Qt::Key_Down);
            } },
        { "前100筆", [&] { form->conditionBar->N1001->trigger(); } },
        { "Delete Data", [&] { form->conditionBar->Delete1->trigger(); } },
        { "Clear", [&] { form->statementEditor->Clear1->trigger(); } },
        { "DisConnect", [&] { form->DisConnect1->trigger(); } },
    };
    const QString handWritten = QStringLiteral("SELECT CITY FROM CUSTOMER\nWHERE NAME = 'x'");
    for (const auto& c : cases) {
        // The text is typed key by key, with Return between its two lines, so it sits in the undo
        // history as the user's own edits.
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClicks(memo, handWritten.section(QLatin1Char('\n'), 0, 0));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, handWritten.section(QLatin1Char('\n'), 1));
        ASSERT_EQ(memo->toPlainText(), handWritten);
        c.replace();
        EXPECT_NE(memo->toPlainText(), handWritten) << c.what;
        // One Ctrl+Z must restore the hand-written text, so each replacement has to be a single
        // undo step.
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(memo->toPlainText(), handWritten) << c.what;
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainConnection, BrowsingClosesTheConnectionEvenWhenCancelled)
{
    pressConnect();
    const QString path = form->connectionBar->ComboBox1->currentText();
    const QStringList items = itemsOf(form->connectionBar->ComboBox1);
    // With no file answer queued, the dialog is answered as cancelled, yet the connection is still
    // closed.
    QTest::mouseClick(form->connectionBar->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(askedDialogs, QStringList { "OpenDialog1" });
    EXPECT_FALSE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(form->connectionBar->ComboBox1->currentText(), path);
    EXPECT_EQ(tableNodes().size(), 1) << "the tree stays";

    pressConnect();
    // This path answers the next file dialog; it becomes the drop-down's text but is not added to
    // its items.
    fileAnswers = QStringList { "/srv/data/OTHER.GDB" };
    QTest::mouseClick(form->connectionBar->SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(form->connectionBar->ComboBox1->currentText(), QStringLiteral("/srv/data/OTHER.GDB"));
    EXPECT_EQ(itemsOf(form->connectionBar->ComboBox1), items);
    EXPECT_TRUE(errors.isEmpty());
}

// The history rule needs no server.
using FormMainHistory = FormMainFixture;

TEST_F(FormMainHistory, EnterAddsTheTrimmedTextUnlessAnItemEqualsItByteForByte)
{
    create();
    // The steps run in order on each drop-down, so each duplicate is judged against the items
    // added by earlier steps. Text differing only in case counts as new, blanks add one empty
    // item, and empty text adds nothing.
    const struct {
        const char* typed;
        const char* added; // nullptr: nothing
    } steps[] = {
        { "  /Data/NEW.GDB  ", "/Data/NEW.GDB" },
        { "  /Data/NEW.GDB  ", nullptr },
        { "/data/new.gdb", "/data/new.gdb" },
        { "/Data/NEW.GDB", nullptr },
        { "   ", "" },
        { "   ", nullptr },
        { "", nullptr },
    };
    // ComboBox1 and ComboBox2 must both follow the same rule.
    for (QComboBox* dropDown : { form->connectionBar->ComboBox1, form->connectionBar->ComboBox2 }) {
        for (const auto& s : steps) {
            const QString typed = QString::fromUtf8(s.typed);
            dropDown->lineEdit()->selectAll();
            QTest::keyClick(dropDown, Qt::Key_Backspace);
            QTest::keyClicks(dropDown, typed);
            QStringList expected = itemsOf(dropDown);
            // Ctrl+A stands for any key other than Enter; it must not add an item.
            QTest::keyClick(dropDown, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(itemsOf(dropDown), expected) << "other keys add nothing";
            if (s.added)
                expected.append(QString::fromUtf8(s.added));
            QTest::keyClick(dropDown, Qt::Key_Return);
            const std::string where = dropDown->objectName().toStdString() + " '" + s.typed + "'";
            EXPECT_EQ(itemsOf(dropDown), expected) << where;
            EXPECT_EQ(dropDown->currentText(), typed) << where;
            // After Enter the text stays as typed, untrimmed, and no item is current, even when
            // the text equals an item.
            EXPECT_EQ(dropDown->currentIndex(), -1) << where;
        }
    }
    EXPECT_TRUE(errors.isEmpty());
}

// Keys typed by a user go to the focused widget through the window.
TEST_F(FormMainHistory, EnterTypedIntoTheFocusedFieldReachesTheRule)
{
    create();
    // The window must be active for key events sent to it to reach the focused field.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (QComboBox* dropDown : { form->connectionBar->ComboBox1, form->connectionBar->ComboBox2 }) {
        QTest::mouseClick(dropDown->lineEdit(), Qt::LeftButton);
        dropDown->lineEdit()->selectAll();
        for (const char key : std::string(" typed "))
            QTest::keyClick(form->windowHandle(), key);
        ASSERT_EQ(dropDown->currentText(), QStringLiteral(" typed "));
        const QStringList before = itemsOf(dropDown);
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        // The added item is the trimmed text, while the field keeps the blanks.
        EXPECT_EQ(itemsOf(dropDown), before + QStringList { QStringLiteral("typed") });
        EXPECT_EQ(dropDown->currentText(), QStringLiteral(" typed "));
    }
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
