/*
 * Drives the main window's catalog tree against a test database. The fixture connects, the tree
 * lists the user tables and views under one collapsed root in the server's order, and clicking or
 * arrowing to a node writes a select-all statement, runs it and lists the node's columns. Further
 * tests cover names that need quoting, failing selects and column queries, re-sorting after an
 * in-place rename, clicks while disconnected, the context actions, hundreds of tables and a
 * failing catalog query. Setting NO_CATALOG, through a procedure or a block, makes the next
 * transaction start raise an exception.
 */
#include "FormMainDatabaseFixture.h"
#include "TestConnection.h"
#include "connection/SqlError.h"
#include "connection/SqlQuery.h"

#include <QAction>
#include <QPlainTextEdit>

namespace {

// "警" and "聽" in Big5, C4 B5 and C5 A5: the server orders them by these
// bytes, the user's locale by their characters, the other way round. (The
// server keeps names as UNICODE_FSS; these bytes happen to be well-formed.)
const std::vector<std::string> catalogSetUp {
    "CREATE TABLE ZEBRA (Z_LAST INTEGER, A_FIRST VARCHAR(10), M_MID INTEGER)",
    "INSERT INTO ZEBRA VALUES (1, 'one', 1)",
    "CREATE TABLE \"lower case\" (\"x y\" INTEGER)",
    "CREATE TABLE \"say \"\"hi\"\"\" (\"x\"\"y\" INTEGER)",
    "CREATE TABLE \"\xC5\xA5\" (ID INTEGER)",
    "CREATE TABLE \"\xC4\xB5\" (ID INTEGER)",
    "CREATE VIEW ZEBRA_VIEW AS SELECT A_FIRST FROM ZEBRA",
    "CREATE TABLE ALPHA (ID INTEGER, NAME CHAR(8))",
    // A session that sets NO_CATALOG can start no more transactions.
    "CREATE EXCEPTION NO_CATALOG 'no catalog'",
    "CREATE TRIGGER NO_CATALOG ON TRANSACTION START AS BEGIN"
    " IF (RDB$GET_CONTEXT('USER_SESSION', 'NO_CATALOG') IS NOT NULL) THEN EXCEPTION NO_CATALOG; END",
    // Read as a table, it sets NO_CATALOG for the statements after it.
    "CREATE PROCEDURE SET_NO_CATALOG RETURNS (X INTEGER) AS BEGIN"
    " X = RDB$SET_CONTEXT('USER_SESSION', 'NO_CATALOG', 1); SUSPEND; END",
};

// Byte order: capitals, then lower case, then 警 before 聽 by their Big5 bytes C4 B5 and C5 A5.
const QStringList serverOrder { "ALPHA", "ZEBRA", "ZEBRA_VIEW", "lower case", "say \"hi\"", "警", "聽" };

// Strips the blanks that node and column texts carry as padding, at both ends.
QStringList trimmed(const QStringList& texts)
{
    QStringList result;
    for (const QString& text : texts)
        result.append(text.trimmed());
    return result;
}

class FormMainCatalog : public FormMainDatabaseFixture {
protected:
    FormMainCatalog()
        : FormMainDatabaseFixture(catalogSetUp)
    {
    }

    // Every test starts connected with the tree filled; connecting must have reported no errors.
    void SetUp() override
    {
        FormMainDatabaseFixture::SetUp();
        pressConnect();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    }

    QString memo() const { return form->statementEditor->Memo1->toPlainText(); }

    // What a table click leaves in the editor, column list and current name.
    struct Described {
        QString memo;
        QStringList columns;
        QString columnText;
        std::string currentTable;
        friend bool operator==(const Described&, const Described&) = default;
        friend void PrintTo(const Described& d, std::ostream* out)
        {
            *out << '{' << d.memo.toStdString() << " | " << d.columns.join(',').toStdString() << " | "
                 << d.columnText.toStdString() << " | " << d.currentTable << '}';
        }
    };

    // Column items are trimmed, but the combo's edit text is taken as it stands.
    Described described() const
    {
        return { memo(), trimmed(itemsOf(form->conditionBar->ComboField)),
            form->conditionBar->ComboField->currentText(), form->catalogPane->CurrentTableName };
    }

    // After a click on a table, the editor names the padded node text followed by LF, the columns
    // are listed, the combo text is empty and the table is current.
    Described describing(const char* table, const QStringList& columns) const
    {
        return { "SELECT * FROM " + node(table)->text(0) + "\n", columns, QString(), table };
    }

    // Edits the label in place, as F2 does.
    void rename(QTreeWidgetItem* item, const QString& text)
    {
        // Opens the inline editor, which appears as a line edit in the viewport.
        form->catalogPane->TreeView1->editItem(item);
        auto* editor = form->catalogPane->TreeView1->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor commits its text queued
        // Checks that the label took the new text before the test relies on it.
        ASSERT_EQ(item->text(0), text);
    }

    // By name: ZEBRA's columns were created as Z_LAST, A_FIRST, M_MID but are expected
    // alphabetically.
    const QStringList zebraColumns { "A_FIRST", "M_MID", "Z_LAST" };
    const QStringList alphaColumns { "ID", "NAME" };
};

TEST_F(FormMainCatalog, TheTreeListsTheUserRelationsPaddedInTheServersOrderUnderACollapsedRoot)
{
    ASSERT_EQ(form->catalogPane->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(root()->text(0), QStringLiteral("DORevuv"));
    EXPECT_FALSE(root()->isExpanded());
    const QStringList nodes = tableNodes();
    EXPECT_EQ(trimmed(nodes), serverOrder);
    for (const QString& text : nodes)
        EXPECT_TRUE(text.endsWith(QLatin1Char(' '))) << "padded: " << text.toStdString();
    // Tables get no column children; columns go to the combo box instead.
    for (int i = 0; i < root()->childCount(); ++i)
        EXPECT_EQ(root()->child(i)->childCount(), 0);
    EXPECT_TRUE(form->IBQ_System.isOpen());

    // A second connect must rebuild the same list, not add to it.
    pressConnect();
    EXPECT_EQ(tableNodes(), nodes) << "a reconnect fills the tree afresh";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainCatalog, AClickNamesThePaddedTableInTheEditorTheTrimmedOneAsCurrentAndListsItsColumnsByName)
{
    // The click must clear text typed earlier, because describing expects an empty combo text.
    form->conditionBar->ComboField->setEditText(QStringLiteral("typed"));
    click(node("ZEBRA"));
    EXPECT_EQ(described(), describing("ZEBRA", zebraColumns));
    EXPECT_TRUE(itemsOf(form->conditionBar->ComboField).first().endsWith(QLatin1Char(' ')))
        << "column names stay padded";
    // Key Down picks the first padded column name, and its cursor must sit at the start.
    QTest::keyClick(form->conditionBar->ComboField, Qt::Key_Down);
    EXPECT_EQ(form->conditionBar->ComboField->currentText(), itemsOf(form->conditionBar->ComboField).first());
    EXPECT_EQ(form->conditionBar->ComboField->lineEdit()->cursorPosition(), 0)
        << "a picked name shows from its start";
    form->conditionBar->ComboField->setCurrentIndex(-1);
    EXPECT_TRUE(form->IBQ_Table.isOpen());
    EXPECT_EQ(
        form->IBQ_Table.commandText(), "SELECT * FROM " + node("ZEBRA")->text(0).toStdString() + "\r\n");

    click(root());
    EXPECT_EQ(described(), describing("ZEBRA", zebraColumns)) << "the root does nothing";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainCatalog, UpAndDownActOnTheNodeTheyMoveTo)
{
    click(node("ALPHA"));
    // Moving with the arrow keys describes the new node just as a click does.
    pressInTree(Qt::Key_Down);
    EXPECT_EQ(form->catalogPane->TreeView1->currentItem(), node("ZEBRA"));
    EXPECT_EQ(described(), describing("ZEBRA", zebraColumns));
    pressInTree(Qt::Key_Up);
    EXPECT_EQ(described(), describing("ALPHA", alphaColumns));
    // Up from the first table lands on the root, which changes nothing.
    pressInTree(Qt::Key_Up);
    EXPECT_EQ(form->catalogPane->TreeView1->currentItem(), root());
    EXPECT_EQ(described(), describing("ALPHA", alphaColumns)) << "the root does nothing";
    pressInTree(Qt::Key_Right);
    pressInTree(Qt::Key_End);
    EXPECT_EQ(described(), describing("ALPHA", alphaColumns)) << "other keys do nothing";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainCatalog, ASelectThatFailsShowsTheErrorAfterNamingTheTableAndKeepsThePreviousColumns)
{
    click(node("ZEBRA"));
    // Renamed, ALPHA's node names a table that does not exist, so its click sends a failing
    // select.
    QTreeWidgetItem* missing = node("ALPHA");
    rename(missing, QStringLiteral("NO_SUCH_TABLE"));
    click(missing);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith("SQL Server Error: ")) << errors.front().toStdString();
    // The editor and the current name switch to the missing table, but the columns stay ZEBRA's.
    EXPECT_EQ(described(),
        (Described { QStringLiteral("SELECT * FROM NO_SUCH_TABLE\n"), zebraColumns, QString(), "NO_SUCH_TABLE" }));
    // The failed select leaves the connection open.
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
}

// A name the server would not read as it stands goes into the statement
// quoted, its quotes doubled; a plain capital name keeps its padding.
TEST_F(FormMainCatalog, AClickQuotesANameThatNeedsQuotesSoItsStatementRuns)
{
    struct Case {
        const char* node;
        QString statement; // empty: the padded node text as it stands
        std::string sent; // the name in the system code page
        QStringList columns;
        std::string current; // CurrentTableName, in the system code page
    };
    // 警 goes to the server quoted, as its Big5 bytes C4 B5.
    const Case cases[] = {
        { "ZEBRA", QString(), "ZEBRA", zebraColumns, "ZEBRA" },
        { "ZEBRA_VIEW", QString(), "ZEBRA_VIEW", { "A_FIRST" }, "ZEBRA_VIEW" },
        { "lower case", QStringLiteral("\"lower case\""), "\"lower case\"", { "x y" }, "lower case" },
        { "say \"hi\"", QStringLiteral("\"say \"\"hi\"\"\""), "\"say \"\"hi\"\"\"", { "x\"y" }, "say \"hi\"" },
        { "警", QStringLiteral("\"警\""), "\"\xC4\xB5\"", { "ID" }, "\xC4\xB5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        click(node(c.node));
        const QString name = c.statement.isEmpty() ? node(c.node)->text(0) : c.statement;
        EXPECT_EQ(described(), (Described { "SELECT * FROM " + name + "\n", c.columns, QString(), c.current }));
        EXPECT_TRUE(form->IBQ_Table.isOpen());
        // Compared by prefix, because the statement sent ends in CRLF.
        EXPECT_TRUE(form->IBQ_Table.commandText().starts_with("SELECT * FROM " + c.sent))
            << form->IBQ_Table.commandText();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
}

// A label edited to name a procedure that stops the session's catalog reads:
// the select-all statement runs, the column query after it fails.
TEST_F(FormMainCatalog, AColumnQueryThatFailsKeepsThePreviousColumnsAndTheirText)
{
    // ALPHA's columns and the typed NAME are the state the failing column query must leave in
    // place.
    click(node("ALPHA"));
    form->conditionBar->ComboField->setEditText(QStringLiteral("NAME"));
    const QString edited = QStringLiteral("SET_NO_CATALOG");
    QTreeWidgetItem* zebra = node("ZEBRA");
    // ZEBRA's select-all now reads the procedure, which sets NO_CATALOG, so the column query's
    // transaction start raises the exception.
    rename(zebra, edited);

    click(zebra);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains("no catalog")) << errors.front().toStdString();
    EXPECT_EQ(memo(), "SELECT * FROM " + edited + "\n");
    EXPECT_EQ(form->catalogPane->CurrentTableName, edited.toStdString());
    EXPECT_TRUE(form->IBQ_Table.isOpen()) << "the select-all statement ran";
    EXPECT_EQ(trimmed(itemsOf(form->conditionBar->ComboField)), alphaColumns);
    EXPECT_EQ(form->conditionBar->ComboField->currentText(), QStringLiteral("NAME"));
}

TEST_F(FormMainCatalog, RenamingALabelSortsItsSiblingsByTextAsTheLocaleComparesThem)
{
    // A renamed label re-sorts its siblings by the locale's comparison, which puts 聽 before 警, the
    // reverse of the server's order.
    rename(node("ALPHA"), QStringLiteral("ALPHA2"));
    QStringList sorted = trimmed(tableNodes());
    EXPECT_NE(sorted, serverOrder);
    QStringList expected = serverOrder;
    expected.replace(0, QStringLiteral("ALPHA2"));
    // The expected list is sorted with the same locale-aware comparison.
    std::sort(expected.begin(), expected.end(),
        [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    EXPECT_EQ(sorted, expected);
    EXPECT_LT(sorted.indexOf("聽"), sorted.indexOf("警"));

    // A reconnect lists the nodes again in the server's order.
    pressConnect();
    EXPECT_EQ(trimmed(tableNodes()), serverOrder) << "adding nodes never sorts";
}

TEST_F(FormMainCatalog, ClicksDoNothingWhileTheConnectionIsClosed)
{
    click(node("ZEBRA"));
    const Described before = described();
    // After the connection closes, clicks and keys must leave the editor, columns and current name
    // as they were.
    form->SQLCon_Loc.close();
    click(node("ALPHA"));
    pressInTree(Qt::Key_Down);
    EXPECT_EQ(described(), before);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainCatalog, FirstRowsAndDeleteDataWriteAStatementForTheSelectedNode)
{
    click(node("ZEBRA"));
    const QString zebra = node("ZEBRA")->text(0);
    // The statement keeps the double blank between SKIP 0 and *.
    form->conditionBar->N1001->trigger();
    EXPECT_EQ(memo(), "SELECT FIRST 100 SKIP 0  * FROM " + zebra);
    form->conditionBar->ComboField->setCurrentIndex(0);
    form->conditionBar->ComboEqual->setEditText(QStringLiteral("="));
    form->conditionBar->Edit2->setText(QStringLiteral("x"));
    // Adds a where line built from the first padded column, the operator and the text in single
    // quotes.
    QTest::mouseClick(form->conditionBar->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(memo(),
        "SELECT FIRST 100 SKIP 0  * FROM " + zebra + "\nwhere "
            + itemsOf(form->conditionBar->ComboField).first() + " = 'x'");

    form->conditionBar->Delete1->trigger();
    EXPECT_EQ(memo(), "DELETE FROM " + zebra);
    // A name that needs quoting is quoted in both the first-rows and the delete statements.
    click(node("say \"hi\""));
    form->conditionBar->N1001->trigger();
    EXPECT_EQ(memo(), QStringLiteral("SELECT FIRST 100 SKIP 0  * FROM \"say \"\"hi\"\"\""));
    form->conditionBar->Delete1->trigger();
    EXPECT_EQ(memo(), QStringLiteral("DELETE FROM \"say \"\"hi\"\"\""));
    // With the root selected, the statement names the root's text.
    click(root());
    form->conditionBar->N1001->trigger();
    EXPECT_EQ(memo(), QStringLiteral("SELECT FIRST 100 SKIP 0  * FROM DORevuv"));

    // After disconnecting no node is selected, so neither action touches the typed text.
    form->DisConnect1->trigger();
    form->statementEditor->Memo1->setPlainText(QStringLiteral("kept"));
    form->conditionBar->N1001->trigger();
    form->conditionBar->Delete1->trigger();
    EXPECT_EQ(memo(), QStringLiteral("kept")) << "no node selected";
    EXPECT_TRUE(errors.isEmpty());
}

using FormMainEmptyCatalog = FormMainDatabaseFixture;

// Without catalogSetUp, the fixture's database has no user relations, and the root stands alone
// with no children.
TEST_F(FormMainEmptyCatalog, ADatabaseWithoutUserRelationsGivesTheRootAlone)
{
    pressConnect();
    EXPECT_TRUE(errors.isEmpty());
    ASSERT_EQ(form->catalogPane->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(root()->text(0), QStringLiteral("DORevuv"));
    EXPECT_EQ(root()->childCount(), 0);
}

} // namespace

namespace {

constexpr int kManyTables = 300;

// Hundreds of tables, and names the select-all statement cannot take as they
// stand: leading blanks, an apostrophe, double quotes.
std::vector<std::string> manyTablesSetUp()
{
    std::vector<std::string> statements {
        "CREATE TABLE \"  lead\" (ID INTEGER)",
        "CREATE TABLE \"it's\" (\"a'b\" INTEGER)",
        "CREATE TABLE \"say \"\"hi\"\"\" (\"x\"\"y\" INTEGER)",
        // Column names in lower case, with a blank, a quote, and in Big5 ("繪").
        "CREATE TABLE ODD_COLUMNS (\"\xC3\xB8\" INTEGER, \"lower col\" INTEGER, \"q\"\"uote\" INTEGER)",
    };
    // One statement for them all: a commit per table would take half a minute.
    statements.push_back("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N VARCHAR(4); BEGIN"
                         " WHILE (I < "
        + std::to_string(kManyTables)
        + ") DO BEGIN"
          " N = 'T' || LPAD(I, 3, '0');"
          " EXECUTE STATEMENT 'CREATE TABLE ' || N || ' (ID INTEGER, N' || N || ' INTEGER)';"
          " I = I + 1; END END");
    return statements;
}

class FormMainManyTables : public FormMainDatabaseFixture {
protected:
    FormMainManyTables()
        : FormMainDatabaseFixture(manyTablesSetUp())
    {
    }
};

TEST_F(FormMainManyTables, HundredsOfTablesAndOddNamesFillTheTreeInTheServersOrder)
{
    pressConnect();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    // Byte order again: a leading blank sorts first, capitals next, and the lower-case names last.
    QStringList expected { "  lead", "ODD_COLUMNS" };
    for (int i = 0; i < kManyTables; ++i)
        expected.append(QString::asprintf("T%03d", i));
    expected << "it's"
             << "say \"hi\"";
    QStringList nodes = tableNodes();
    for (QString& text : nodes) // leading blanks are part of a name
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
    EXPECT_EQ(nodes, expected);

    click(node("ODD_COLUMNS"));
    // Columns in byte order: the lower-case names, then the Big5 one.
    EXPECT_EQ(
        trimmed(itemsOf(form->conditionBar->ComboField)), (QStringList { "lower col", "q\"uote", "繪" }));
    click(node("T299"));
    EXPECT_EQ(form->catalogPane->CurrentTableName, "T299");
    EXPECT_EQ(trimmed(itemsOf(form->conditionBar->ComboField)), (QStringList { "ID", "NT299" }));
    pressInTree(Qt::Key_Down);
    // Down from T299 reaches it's, whose apostrophe needs no doubling inside double quotes.
    EXPECT_EQ(form->catalogPane->CurrentTableName, "it's");
    EXPECT_EQ(form->statementEditor->Memo1->toPlainText(), QStringLiteral("SELECT * FROM \"it's\"\n"));
    EXPECT_EQ(trimmed(itemsOf(form->conditionBar->ComboField)), (QStringList { "a'b" }));

    pressInTree(Qt::Key_Down);
    EXPECT_EQ(form->catalogPane->CurrentTableName, "say \"hi\"");
    EXPECT_EQ(form->statementEditor->Memo1->toPlainText(), QStringLiteral("SELECT * FROM \"say \"\"hi\"\"\"\n"));
    click(node("lead"));
    EXPECT_EQ(form->catalogPane->CurrentTableName, "lead") << "leading blanks are trimmed too";
    EXPECT_EQ(form->statementEditor->Memo1->toPlainText(), QStringLiteral("SELECT * FROM \"  lead\"\n"))
        << "but the statement keeps them";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
}

// The window's session can start no transaction when the catalog query runs:
// the error goes to the caller, the tree stays empty without even the root,
// and the connection stays open.
TEST_F(FormMainCatalog, ACatalogQueryThatFailsLeavesTheTreeEmptyAndTheConnectionOpen)
{
    // SetUp's connect left the tree filled with its root.
    ASSERT_EQ(form->catalogPane->TreeView1->topLevelItemCount(), 1);
    // Not by ending the session: a dropped connection counts as closed.
    form->SQLCon_Loc.execute(
        "EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = RDB$SET_CONTEXT('USER_SESSION', 'NO_CATALOG', 1); END",
        {});

    // Calling the after-connect handler directly reruns the catalog query, which fails when its
    // transaction starts. The error reaches the caller, and the tree is left with no items at all.
    EXPECT_THROW(form->SQLCon_LocAfterConnect(), dravik::ESqlError);
    EXPECT_EQ(form->catalogPane->TreeView1->topLevelItemCount(), 0);
    // A failed catalog query leaves the connection open.
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
}

} // namespace
