#include "FormMainDatabaseFixture.h"
#include "MessageBoxAnswer.h"
#include "NavigatorClicks.h"
#include "TestConnection.h"
#include "app/LoadLine.h"
#include "widgets/ResultGrid.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace {

using dravik::test::firstColumnOf;

const std::vector<std::string> twoTables {
    "CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(20))",
    "INSERT INTO T VALUES (1, 'one')",
    "INSERT INTO T VALUES (2, 'two')",
    "CREATE TABLE MANY (N INTEGER)",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 150) DO BEGIN "
    "INSERT INTO MANY VALUES (:I); I = I + 1; END END",
};

const QString scriptFail = QStringLiteral("Script Fail.!");

// The window on a database with a small table T and a table MANY of 150 rows,
// statements run through the real ExecSQL button.
class FormMainExecSql : public FormMainDatabaseFixture {
protected:
    explicit FormMainExecSql(const std::vector<std::string>& setUp = twoTables)
        : FormMainDatabaseFixture(setUp)
    {
    }

    void SetUp() override
    {
        FormMainDatabaseFixture::SetUp();
        if (connectFirst)
            pressConnect();
        ASSERT_EQ(form->SQLCon_Loc.isOpen(), connectFirst);
    }

    void type(const QString& statement) { form->statementEditor->Memo1->setPlainText(statement); }

    void pressExecSql() { QTest::mouseClick(form->SpeedButton3, Qt::LeftButton); }

    void run(const QString& statement)
    {
        type(statement);
        pressExecSql();
    }

    std::vector<std::string> onServer(const std::string& sql) const
    {
        return firstColumnOf(database.remoteName(), sql);
    }

    QStringList failureDetails() const
    {
        QStringList details;
        for (const auto& [text, detail] : failures) {
            EXPECT_EQ(text, scriptFail);
            details.append(detail);
        }
        return details;
    }

    dravik::ClientDataSet& results() { return form->ClientDataSet1; }

    bool connectFirst = true;
};

TEST_F(FormMainExecSql, SelectOnTheFirstLineOpensTheResultSetWithEveryRowAndClosesTheCursor)
{
    run(QStringLiteral("SELECT ID, NAME FROM T\nORDER BY ID DESC"));
    EXPECT_EQ(failureDetails(), QStringList());
    ASSERT_TRUE(results().active());
    ASSERT_EQ(results().fieldCount(), 2u);
    EXPECT_EQ(results().field(0).name(), "ID");
    EXPECT_TRUE(results().field(0).def().required);
    EXPECT_EQ(results().field(1).name(), "NAME");
    EXPECT_FALSE(results().field(1).def().required);
    ASSERT_EQ(results().recordCount(), 2u);
    EXPECT_EQ(results().fieldByName("ID").asInt64(), 2);
    EXPECT_EQ(results().fieldByName("NAME").asBytes(), "two");
    EXPECT_EQ(form->IBQuery1.commandText(), "SELECT ID, NAME FROM T\r\nORDER BY ID DESC\r\n");
    EXPECT_FALSE(form->IBQuery1.isOpen());
}

TEST_F(FormMainExecSql, SelectShowsAtMostTheFirstHundredRowsItAsksFor)
{
    run(QStringLiteral("SELECT FIRST 100 SKIP 0  * FROM MANY"));
    ASSERT_TRUE(results().active());
    EXPECT_EQ(results().recordCount(), 100u);
    run(QStringLiteral("SELECT * FROM MANY"));
    EXPECT_EQ(results().recordCount(), 150u);
}

// Without "SELECT" in capitals on the first line the statement is executed and
// committed; the result set is closed whatever was shown before.
TEST_F(FormMainExecSql, AnyOtherStatementIsExecutedAndCommittedAndLeavesTheResultSetClosed)
{
    struct Case {
        QString statement;
        std::string check;
        std::vector<std::string> expected;
    };
    const Case cases[] {
        { "insert into T values (3, 'three')", "SELECT NAME FROM T WHERE ID = 3", { "three" } },
        { "update T set NAME = 'selected' where ID = 1", "SELECT NAME FROM T WHERE ID = 1", { "selected" } },
        { "select * from T", "SELECT CAST(COUNT(*) AS VARCHAR(9)) FROM T", { "3" } },
        { "-- every row\nSELECT * FROM T", "SELECT CAST(COUNT(*) AS VARCHAR(9)) FROM T", { "3" } },
        { "\nSELECT * FROM T", "SELECT CAST(COUNT(*) AS VARCHAR(9)) FROM T", { "3" } },
        { "delete from T where ID = 2", "SELECT CAST(ID AS VARCHAR(9)) FROM T ORDER BY ID", { "1", "3" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        run(QStringLiteral("SELECT * FROM T"));
        ASSERT_TRUE(results().active());
        run(c.statement);
        EXPECT_EQ(failureDetails(), QStringList());
        EXPECT_FALSE(results().active());
        EXPECT_EQ(onServer(c.check), c.expected);
    }
}

TEST_F(FormMainExecSql, SelectAnywhereInTheFirstLineTakesTheQueryPathEvenForAnUpdate)
{
    run(QStringLiteral("UPDATE T SET NAME = 'SELECT' WHERE ID = 1"));
    EXPECT_EQ(failureDetails(), QStringList { QStringLiteral("Cursor not returned from Query") });
    EXPECT_FALSE(results().active());
    EXPECT_EQ(onServer("SELECT NAME FROM T WHERE ID = 1"), std::vector<std::string> { "SELECT" });
}

TEST_F(FormMainExecSql, AnUnquotedParameterMarkerFailsAQuotedOneIsText)
{
    run(QStringLiteral("SELECT * FROM T WHERE NAME = :p"));
    EXPECT_EQ(failureDetails(), QStringList { QStringLiteral("No value for parameter 'p'") });
    EXPECT_FALSE(results().active());
    failures.clear();
    run(QStringLiteral("SELECT * FROM T WHERE NAME = ':p'"));
    EXPECT_EQ(failureDetails(), QStringList());
    ASSERT_TRUE(results().active());
    EXPECT_EQ(results().recordCount(), 0u);
}

TEST_F(FormMainExecSql, AStatementTheServerRejectsShowsScriptFailWithTheServersTextAndTheResultSetClosed)
{
    run(QStringLiteral("SELECT * FROM T"));
    run(QStringLiteral("SELECT * FROM NOWHERE"));
    const QStringList details = failureDetails();
    ASSERT_EQ(details.size(), 1);
    EXPECT_TRUE(details[0].contains(QStringLiteral("NOWHERE"))) << details[0].toStdString();
    EXPECT_FALSE(results().active());
    EXPECT_EQ(form->IBQuery1.commandText(), "SELECT * FROM NOWHERE\r\n");
    EXPECT_TRUE(errors.isEmpty());
}

// "é" and an emoji have no Big5 bytes: ExecSQL asks first, naming them.
// Cancel sends nothing and leaves the result shown; OK runs the statement
// with "?" for each.
TEST_F(FormMainExecSql, AStatementTheCodePageCannotHoldWholeRunsOnlyAfterOk)
{
    run(QStringLiteral("SELECT * FROM T"));
    ASSERT_TRUE(results().active());
    type(QStringLiteral("insert into T values (3, 'café😀')"));
    const QString box = QStringLiteral("Dravik|The statement has characters that code page BIG5 cannot hold: "
                                       "é (U+00E9), 😀 (U+1F600).\nThe server would get \"?\" in their place. "
                                       "Run it anyway?|%1|%2|other default")
                            .arg(int(QMessageBox::Question))
                            .arg(int(QMessageBox::Ok | QMessageBox::Cancel));
    const std::string added = "SELECT NAME FROM T WHERE ID = 3";
    QString seen;
    const auto describe = [&](const QMessageBox& shown) { seen = dravik::test::describeMessageBox(shown); };

    dravik::test::answerNextMessageBox(form.get(), Qt::Key_Escape, describe);
    pressExecSql();
    EXPECT_EQ(seen, box);
    EXPECT_EQ(onServer(added), std::vector<std::string> {});
    EXPECT_TRUE(results().active()) << "nothing closed the result";
    EXPECT_EQ(results().recordCount(), 2u);

    seen.clear();
    dravik::test::clickInNextMessageBox(form.get(), QMessageBox::Ok, describe);
    pressExecSql();
    EXPECT_EQ(seen, box);
    EXPECT_EQ(onServer(added), std::vector<std::string> { "caf??" });
    EXPECT_FALSE(results().active());
    EXPECT_EQ(failureDetails(), QStringList());
}

TEST_F(FormMainExecSql, AnEmptyEditorDoesNothing)
{
    run(QStringLiteral("SELECT * FROM T"));
    run(QString());
    EXPECT_EQ(failureDetails(), QStringList());
    ASSERT_TRUE(results().active());
    EXPECT_EQ(results().recordCount(), 2u);
    EXPECT_EQ(form->IBQuery1.commandText(), "SELECT * FROM T\r\n");
}

TEST_F(FormMainExecSql, AfterDisconnectTheRunOpensTheConnectionAgainAndRefillsTheTree)
{
    pressConnect();
    ASSERT_EQ(tableNodes().size(), 2);
    form->DisConnect1->trigger();
    ASSERT_FALSE(form->SQLCon_Loc.isOpen());
    ASSERT_TRUE(tableNodes().isEmpty());
    run(QStringLiteral("SELECT * FROM T"));
    EXPECT_EQ(failureDetails(), QStringList());
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(tableNodes().size(), 2);
    EXPECT_TRUE(results().active());
}

// Before any Connect the connection's parameters are the window's own, which
// name no database on the server.
class FormMainExecSqlBeforeConnect : public FormMainExecSql {
protected:
    FormMainExecSqlBeforeConnect() { connectFirst = false; }
};

TEST_F(FormMainExecSqlBeforeConnect, TheRunFailsToConnectAndTheTreeStaysEmpty)
{
    run(QStringLiteral("SELECT * FROM T"));
    const QStringList details = failureDetails();
    ASSERT_EQ(details.size(), 1);
    EXPECT_TRUE(details[0].contains(QStringLiteral("database.gdb"))) << details[0].toStdString();
    EXPECT_TRUE(tableNodes().isEmpty());
    EXPECT_FALSE(results().active());
}

// As after a server restart: the window's idle session is gone. A query
// finds out before any row arrived, connects again and runs once more,
// without a message; the tree is not filled anew.
TEST_F(FormMainExecSql, AQueryThatFindsItsSessionKilledRunsAgainWithoutAMessage)
{
    run(QStringLiteral("SELECT * FROM T"));
    ASSERT_TRUE(results().active());
    dravik::SqlConnection other;
    dravik::test::connectTo(other, database);
    const auto killIdleSession = [&] {
        dravik::test::killAttachment(other, dravik::test::attachmentIdOf(form->SQLCon_Loc));
    };
    const struct {
        const char* action;
        std::function<void()> act;
        std::function<bool()> done;
    } cases[] = {
        { "ExecSQL", [&] { run(QStringLiteral("SELECT * FROM MANY")); },
            [&] { return results().active() && results().recordCount() == 150u; } },
        { "Refresh", [&] { clickNavButton(*form, dravik::TNavButtonStyle::nbsRefresh); },
            [&] { return results().active() && results().recordCount() == 150u; } },
        { "a table click", [&] { click(node("T")); },
            [&] {
                return form->catalogPane->CurrentTableName == "T" && form->conditionBar->ComboField->count() == 2;
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        killIdleSession();
        ASSERT_TRUE(form->SQLCon_Loc.isOpen()) << "the window has not noticed yet";
        c.act();
        EXPECT_EQ(failureDetails(), QStringList());
        EXPECT_EQ(errors, QStringList());
        EXPECT_TRUE(c.done());
        EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    }
    EXPECT_EQ(tableNodes().size(), 2);
}

// A statement that is no query is never run twice by itself: the user sees
// why it failed and decides.
TEST_F(FormMainExecSql, AStatementThatFindsItsSessionKilledFailsOnceAndTheNextRunConnectsAgain)
{
    run(QStringLiteral("SELECT * FROM T"));
    ASSERT_TRUE(results().active());
    {
        dravik::SqlConnection other;
        dravik::test::connectTo(other, database);
        other.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION", {});
    }
    run(QStringLiteral("INSERT INTO T VALUES (3, 'three')"));
    const QStringList details = failureDetails();
    ASSERT_EQ(details.size(), 1);
    EXPECT_TRUE(details[0].contains(QStringLiteral("connection shutdown"))) << details[0].toStdString();
    EXPECT_FALSE(results().active());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(onServer("SELECT NAME FROM T ORDER BY ID"), (std::vector<std::string> { "one", "two" }));
    failures.clear();
    run(QStringLiteral("SELECT * FROM T"));
    EXPECT_EQ(failureDetails(), QStringList());
    EXPECT_TRUE(results().active());
}

TEST_F(FormMainExecSql, CtrlReturnAndF9InTheEditorPressExecSql)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] { { Qt::Key_Return, Qt::ControlModifier }, { Qt::Key_Enter, Qt::ControlModifier },
        { Qt::Key_F9, Qt::NoModifier } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        run(QStringLiteral("delete from T"));
        ASSERT_FALSE(results().active());
        type(QStringLiteral("SELECT * FROM T"));
        form->statementEditor->Memo1->setFocus();
        QTest::keyClick(form->statementEditor->Memo1, c.key, c.modifiers);
        EXPECT_TRUE(results().active());
        EXPECT_EQ(form->statementEditor->Memo1->toPlainText(), QStringLiteral("SELECT * FROM T"));
    }
    EXPECT_EQ(failureDetails(), QStringList());
}

TEST_F(FormMainExecSql, AShortLoadShowsNoProgress)
{
    run(QStringLiteral("SELECT * FROM MANY"));
    EXPECT_FALSE(form->LoadLine1->isVisible());
    EXPECT_EQ(results().recordCount(), 150u);
}

const std::vector<std::string> bigTable {
    "CREATE TABLE BIG (N INTEGER, FILLER VARCHAR(100))",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 200000) DO BEGIN "
    "INSERT INTO BIG VALUES (:I, RPAD('', 100, 'x')); I = I + 1; END END",
    // A gate on the server: reading row 3000 waits for the lock on GATE_LOCK,
    // which a test may hold, so that the server stops sending there.
    "CREATE TABLE GATE_LOCK (ID INTEGER NOT NULL PRIMARY KEY, X INTEGER)",
    "INSERT INTO GATE_LOCK VALUES (1, 0)",
    "CREATE FUNCTION GATE(N INTEGER) RETURNS INTEGER AS BEGIN "
    "IF (N = 3000) THEN UPDATE GATE_LOCK SET X = X + 1 WHERE ID = 1; RETURN 0; END",
    // Row 3000 costs minutes of counting, which ends when the session does.
    "CREATE FUNCTION SLOW(N INTEGER) RETURNS INTEGER AS DECLARE C BIGINT; BEGIN "
    "IF (N = 3000) THEN SELECT COUNT(*) FROM BIG A CROSS JOIN (SELECT FIRST 2000 N FROM BIG) B INTO :C; "
    "RETURN 0; END",
};

const QString kGatedSelect = QStringLiteral("SELECT * FROM BIG WHERE GATE(N) = 0");
const QString kSlowedSelect = QStringLiteral("SELECT * FROM BIG WHERE SLOW(N) = 0");

// A load long enough to show its line, which is shown from the start here.
class FormMainLongLoad : public FormMainExecSql {
protected:
    explicit FormMainLongLoad(const std::vector<std::string>& setUp = bigTable,
        std::chrono::milliseconds progressDelay = std::chrono::milliseconds(0))
        : FormMainExecSql(setUp)
    {
        loadProgressDelay = progressDelay;
    }

    void TearDown() override
    {
        if (gateHolder.isOpen() && gateHolder.inTransaction())
            gateHolder.rollback();
        FormMainExecSql::TearDown();
    }

    LoadLine& line() const { return *form->LoadLine1; }
    QString lineText() const { return line().text->text(); }

    // Does `action` once, while the line shows the load running and the grid
    // holds at least `rows` rows; looked for every `interval` while it runs.
    void onceLoading(std::chrono::milliseconds interval, int rows, std::function<void()> action)
    {
        QObject::disconnect(&watcher, &QTimer::timeout, nullptr, nullptr);
        QObject::connect(&watcher, &QTimer::timeout, [this, rows, action = std::move(action)] {
            if (!form || !line().running() || !line().isVisible() || form->DBGrid1->model()->rowCount() < rows)
                return;
            watcher.stop();
            acted = true;
            action();
        });
        watcher.start(interval);
    }

    void pressCancel() { QTest::mouseClick(line().cancelButton, Qt::LeftButton); }

    // Cancel, then the gate opens: the server's Cancel does not reach a call
    // waiting inside a function, so the load stops at its next batch instead.
    void cancelAndOpenTheGate()
    {
        pressCancel();
        gateHolder.rollback();
    }

    // Holds the lock that GATE waits for: the server stops sending at row 3000.
    void closeTheGate()
    {
        dravik::test::connectTo(gateHolder, database);
        gateHolder.startTransaction();
        gateHolder.execute("UPDATE GATE_LOCK SET X = X + 1 WHERE ID = 1", {});
    }

    // What a stopped run leaves: the rows read, marked partial, no cursor.
    void expectPartial(const QString& because)
    {
        EXPECT_EQ(failureDetails(), QStringList());
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(results().active());
        EXPECT_TRUE(results().partial());
        EXPECT_EQ(form->DBGrid1->model()->rowCount(), static_cast<int>(results().recordCount()));
        EXPECT_FALSE(form->IBQuery1.isOpen());
        EXPECT_TRUE(line().isVisible());
        EXPECT_FALSE(line().cancelButton->isVisible());
        const QString stopped = QStringLiteral("stopped after %1 rows").arg(results().recordCount());
        EXPECT_EQ(lineText(), because.isEmpty() ? stopped : stopped + QStringLiteral(": ") + because);
    }

    // What a run cancelled before its columns arrived leaves: nothing.
    void expectNothingLeft()
    {
        EXPECT_EQ(failureDetails(), QStringList());
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_FALSE(results().active());
        EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
        EXPECT_FALSE(form->IBQuery1.isOpen());
        EXPECT_FALSE(line().isVisible());
    }

    void expectTheNextRunWorks()
    {
        failures.clear();
        run(QStringLiteral("SELECT FIRST 3 * FROM BIG"));
        EXPECT_EQ(failureDetails(), QStringList());
        EXPECT_EQ(form->DBGrid1->model()->rowCount(), 3);
        EXPECT_FALSE(results().partial());
        EXPECT_FALSE(line().isVisible()) << "a whole result needs no line";
    }

    QTimer watcher;
    bool acted = false;
    dravik::SqlConnection gateHolder;
};

// While the server still sends, the rows read are in the grid and the window
// answers: the grid scrolls, the editor takes typing, and what would change
// rows (ExecSQL, a click in the tree) waits with a word in the line.
TEST_F(FormMainLongLoad, RowsShowAndScrollWhileTheServerStillSends)
{
    closeTheGate();
    int rowsWhileLoading = 0;
    onceLoading(std::chrono::milliseconds(50), 1000, [&] {
        rowsWhileLoading = form->DBGrid1->model()->rowCount();
        EXPECT_TRUE(results().loading());
        EXPECT_TRUE(lineText().endsWith(QStringLiteral(" rows read"))) << lineText().toStdString();
        form->DBGrid1->setFocus();
        QTest::keyClick(form->DBGrid1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(form->DBGrid1->currentIndex().row(), rowsWhileLoading - 1) << "the last row read";
        EXPECT_EQ(form->DBGrid1->rowAt(form->DBGrid1->viewport()->height() - 1), -1 + rowsWhileLoading)
            << "scrolled to it";
        form->statementEditor->Memo1->setFocus();
        form->statementEditor->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(form->statementEditor->Memo1, QStringLiteral(" -- typed while loading"));
        pressExecSql();
        EXPECT_TRUE(lineText().contains(QStringLiteral("wait until the rows have loaded"))) << lineText().toStdString();
        saveScreenshot(form.get(), QStringLiteral("load-line-while-rows-arrive"));
        gateHolder.rollback();
    });
    run(kGatedSelect);
    ASSERT_TRUE(acted) << "no rows in the grid while the server was held";
    EXPECT_GE(rowsWhileLoading, 1000);
    EXPECT_LE(rowsWhileLoading, 3000) << "no row from beyond the gate";
    EXPECT_EQ(results().recordCount(), 200'000u);
    EXPECT_FALSE(results().partial());
    EXPECT_FALSE(line().isVisible());
    EXPECT_EQ(failureDetails(), QStringList()) << "the second ExecSQL did not run";
    EXPECT_TRUE(form->statementEditor->Memo1->toPlainText().endsWith(QStringLiteral(" -- typed while loading")));
}

// Cancel keeps the rows read as the result: it says so, and a change to one of
// them is written back like any other.
TEST_F(FormMainLongLoad, CancelKeepsTheRowsReadAsAPartialResultThatWritesBack)
{
    closeTheGate();
    onceLoading(std::chrono::milliseconds(50), 1000, [&] { cancelAndOpenTheGate(); });
    run(kGatedSelect);
    ASSERT_TRUE(acted);
    expectPartial(QString());
    const int rows = form->DBGrid1->model()->rowCount();
    EXPECT_GE(rows, 1000);
    EXPECT_LE(rows, 3000 + static_cast<int>(dravik::RecordSink::kBatchRows));
    saveScreenshot(form.get(), QStringLiteral("load-line-after-cancel"));

    auto* grid = form->DBGrid1;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    const QString lastN = grid->model()->index(rows - 1, 0).data().toString();
    grid->setCurrentIndex(grid->model()->index(rows - 1, 1));
    for (const char c : std::string("partial")) // each key where the platform sends it: the open editor
        QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(results().changeCount(), 0u) << "written back";
    EXPECT_EQ(onServer("SELECT FILLER FROM BIG WHERE N = " + lastN.toStdString()),
        std::vector<std::string> { "partial" });
    EXPECT_EQ(onServer("SELECT CAST(COUNT(*) AS VARCHAR(10)) FROM BIG WHERE FILLER = 'partial'"),
        std::vector<std::string> { "1" });
    expectTheNextRunWorks();
}

// The server works a long time before the first row exists: the line is up
// and answers while the statement still runs, and Cancel stops the server.
TEST_F(FormMainLongLoad, CancelStopsAStatementTheServerIsStillWorkingOn)
{
    QString shownAtCancel;
    QElapsedTimer sinceCancel;
    onceLoading(std::chrono::milliseconds(300), 0, [&] {
        shownAtCancel = lineText();
        saveScreenshot(form.get(), QStringLiteral("load-progress"));
        sinceCancel.start();
        pressCancel();
    });
    QElapsedTimer whole;
    whole.start();
    // Minutes of counting on the server if nothing stopped it.
    run(QStringLiteral("SELECT COUNT(*) FROM BIG A CROSS JOIN (SELECT FIRST 2000 N FROM BIG) B"));
    EXPECT_LT(whole.elapsed(), 20'000);
    ASSERT_TRUE(acted) << "no load line while the server worked";
    EXPECT_EQ(shownAtCancel, QStringLiteral("0 rows read"));
    EXPECT_LT(sinceCancel.elapsed(), 10'000);
    expectNothingLeft();
    expectTheNextRunWorks();
}

// Through the embedded engine, as the demo runs: no server, the same Cancel.
class FormMainLongLoadEmbedded : public FormMainLongLoad {
protected:
    void SetUp() override
    {
        connectFirst = false;
        FormMainLongLoad::SetUp();
        form->connectionBar->ComboBox2->setEditText(QString());
        pressConnect();
        ASSERT_TRUE(form->SQLCon_Loc.isOpen());
    }
};

TEST_F(FormMainLongLoadEmbedded, CancelStopsAStatementTheEngineIsStillWorkingOn)
{
    onceLoading(std::chrono::milliseconds(300), 0, [&] { pressCancel(); });
    QElapsedTimer whole;
    whole.start();
    run(QStringLiteral("SELECT COUNT(*) FROM BIG A CROSS JOIN (SELECT FIRST 2000 N FROM BIG) B"));
    EXPECT_LT(whole.elapsed(), 20'000);
    ASSERT_TRUE(acted) << "no load line while the engine worked";
    expectNothingLeft();
    expectTheNextRunWorks();
    dravik::SqlQuery protocol(form->SQLCon_Loc);
    protocol.setText(
        "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    protocol.open();
    EXPECT_TRUE(protocol.row().isNull(0)) << "the embedded engine ran it, not the server";
}

// Refresh loads the same way: the rows come again, and a Cancel keeps those
// read again so far.
TEST_F(FormMainLongLoad, RefreshLoadsWithTheLineAndCancelKeepsTheRowsReadAgain)
{
    run(QStringLiteral("SELECT * FROM BIG WHERE GATE(N) = 0 AND N < 150000"));
    ASSERT_EQ(results().recordCount(), 150'000u);
    closeTheGate();
    onceLoading(std::chrono::milliseconds(20), 1000, [&] { cancelAndOpenTheGate(); });
    clickNavButton(*form, dravik::TNavButtonStyle::nbsRefresh);
    ASSERT_TRUE(acted);
    expectPartial(QString());
    EXPECT_LE(results().recordCount(), 3'000u + dravik::RecordSink::kBatchRows);

    clickNavButton(*form, dravik::TNavButtonStyle::nbsRefresh);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(results().recordCount(), 150'000u);
    EXPECT_FALSE(results().partial());
    EXPECT_FALSE(line().isVisible());
}

// A Refresh on a closed connection connects on the window's thread (the tree
// fills again) and then loads like any other: the line, and Cancel.
TEST_F(FormMainLongLoad, RefreshAfterDisconnectConnectsFirstAndLoadsWithTheLine)
{
    run(QStringLiteral("SELECT * FROM BIG WHERE GATE(N) = 0"));
    ASSERT_EQ(results().recordCount(), 200'000u);
    form->DisConnect1->trigger();
    ASSERT_FALSE(form->SQLCon_Loc.isOpen());
    ASSERT_TRUE(tableNodes().isEmpty());

    closeTheGate();
    QStringList treeAtLine;
    onceLoading(std::chrono::milliseconds(20), 1000, [&] {
        for (const QString& table : tableNodes())
            treeAtLine.append(table.trimmed());
        cancelAndOpenTheGate();
    });
    clickNavButton(*form, dravik::TNavButtonStyle::nbsRefresh);
    ASSERT_TRUE(acted) << "the load ran without the line";
    EXPECT_EQ(treeAtLine, (QStringList { QStringLiteral("BIG"), QStringLiteral("GATE_LOCK") }));
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    expectPartial(QString());
}

// While a load owns the connection, what would use it or change rows (a tree
// click, Refresh, ExecSQL, closing) does nothing: none may use the connection,
// or the result set, under the load's feet.
TEST_F(FormMainLongLoad, HandlersThatArriveDuringALoadAreRefused)
{
    run(QStringLiteral("SELECT * FROM BIG"));
    ASSERT_EQ(results().recordCount(), 200'000u);
    QTreeWidgetItem* table = node(QStringLiteral("BIG"));
    ASSERT_NE(table, nullptr);
    const std::pair<const char*, std::function<void()>> arrivals[] {
        { "tree click", [&] { click(table); } },
        { "Refresh",
            [&] {
                QTest::mouseClick(navButton(*form, dravik::TNavButtonStyle::nbsRefresh), Qt::LeftButton);
            } },
        { "ExecSQL",
            [&] {
                type(QStringLiteral("delete from BIG"));
                pressExecSql();
            } },
        { "close", [&] { form->close(); } },
    };
    for (const auto& [name, arrive] : arrivals) {
        SCOPED_TRACE(name);
        acted = false;
        onceLoading(std::chrono::milliseconds(20), 0, [&] { arrive(); });
        clickNavButton(*form, dravik::TNavButtonStyle::nbsRefresh);
        ASSERT_TRUE(acted);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(failureDetails(), QStringList());
        EXPECT_EQ(results().recordCount(), 200'000u);
        EXPECT_EQ(form->IBQuery1.commandText(), "SELECT * FROM BIG\r\n");
        EXPECT_EQ(form->catalogPane->CurrentTableName, "");
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(
            onServer("SELECT CAST(COUNT(*) AS VARCHAR(9)) FROM BIG"), std::vector<std::string> { "200000" });
    }
}

// A termination signal cannot wait for the rows: the load stops as Cancel
// stops it, and the window closes as Exit does.
TEST_F(FormMainLongLoad, AnUnattendedCloseDuringALoadCancelsItAndCloses)
{
    closeTheGate();
    onceLoading(std::chrono::milliseconds(50), 1000, [&] {
        form->closeUnattended();
        EXPECT_TRUE(form->isVisible()) << "closed under the running load";
        gateHolder.rollback();
    });
    ASSERT_TRUE(form->isVisible());
    run(kGatedSelect);
    ASSERT_TRUE(acted);
    EXPECT_TRUE(results().partial()) << "the load ran to its end";
    EXPECT_LT(results().recordCount(), 200'000u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 30'000)) << "the window stayed open";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// The server ends the session while the rows arrive: the rows read stay,
// partial, and the line gives the server's reason.
TEST_F(FormMainLongLoad, AnAttachmentKilledDuringTheLoadKeepsTheRowsReadWithTheReason)
{
    dravik::SqlConnection admin;
    dravik::test::connectTo(admin, database);
    const std::int64_t attachment = dravik::test::attachmentIdOf(form->SQLCon_Loc);
    onceLoading(std::chrono::milliseconds(20), 1000, [&] { dravik::test::killAttachment(admin, attachment); });
    run(kSlowedSelect);
    ASSERT_TRUE(acted) << "the load ended before the session could be killed";
    ASSERT_TRUE(results().active());
    EXPECT_TRUE(lineText().contains(QStringLiteral("connection shutdown"))) << lineText().toStdString();
    expectPartial(QString::fromStdString(results().stopReason()));
    EXPECT_GE(results().recordCount(), 1000u);
    expectTheNextRunWorks();
}

// A load that would take more memory than "LoadMemoryLimit" allows stops
// before it does, keeping the rows read, and says how far it got and why.
class FormMainSmallMemoryLimit : public FormMainLongLoad {
protected:
    void SetUp() override
    {
        FormMainLongLoad::SetUp();
        form.reset();
        writeSettings("WindowsPassword=" + dravik::test::testServerPassword() + "\r\nLoadMemoryLimit=8\r\n");
        create();
        pressConnect();
    }
};

TEST_F(FormMainSmallMemoryLimit, ALoadStopsBeforeTheLimitKeepingTheRowsRead)
{
    run(QStringLiteral("SELECT * FROM BIG"));
    expectPartial(QStringLiteral("The result set reached its memory limit of 8 MB"));
    EXPECT_GT(results().recordCount(), 10'000u);
    EXPECT_LT(results().recordCount(), 200'000u);
    EXPECT_LE(results().store()->allocatedBytes(), 8u << 20);
    expectTheNextRunWorks();
}

const std::vector<std::string> millionRows {
    "CREATE TABLE MILLION (N INTEGER, V INTEGER)",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000000) DO BEGIN "
    "INSERT INTO MILLION VALUES (:I, 0); I = I + 1; END END",
};

// Holds a lock on rows from a session of its own, on a thread of its own,
// until released. After a minute it lets go by itself, so that a window that
// freezes while the server waits on the lock fails its test instead of
// hanging it.
class RowLock {
public:
    RowLock(const dravik::test::TestDatabase& database, const std::string& update)
        : holder_([this, &database, update] { hold(database, update); })
    {
        locked_.get_future().get();
    }

    ~RowLock() { release(); }
    RowLock(const RowLock&) = delete;
    RowLock& operator=(const RowLock&) = delete;

    // Rolls the locking change back.
    void release()
    {
        if (!released_.exchange(true))
            release_.set_value();
        if (holder_.joinable())
            holder_.join();
    }

private:
    void hold(const dravik::test::TestDatabase& database, const std::string& update)
    {
        try {
            dravik::SqlConnection session;
            dravik::test::connectTo(session, database);
            session.startTransaction();
            session.execute(update, {});
            locked_.set_value();
            release_.get_future().wait_for(std::chrono::minutes(1));
            session.rollback();
        } catch (...) {
            locked_.set_exception(std::current_exception());
        }
    }

    std::promise<void> locked_;
    std::promise<void> release_;
    std::atomic<bool> released_ = false;
    std::thread holder_;
};

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// An UPDATE of a million rows that the server cannot finish while another
// session holds a lock on the last row. The display comes after the window's
// own delay.
class FormMainLongStatement : public FormMainLongLoad {
protected:
    FormMainLongStatement()
        : FormMainLongLoad(millionRows, FormMainSetup().loadProgressDelay)
    {
    }

    // While the line shows: whether the server runs the window's
    // statement, and whether the window paints meanwhile.
    void checkWhileRunning()
    {
        caption = lineText();
        dravik::SqlConnection administrator;
        dravik::test::connectTo(administrator, database);
        const std::string running
            = "SELECT CAST(COUNT(*) AS VARCHAR(9)) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
              "MON$ATTACHMENT_ID = "
            + std::to_string(session);
        seenRunning = QTest::qWaitFor(
            [&] { return dravik::test::rowsOf(administrator, running) == std::vector<std::string> { "1" }; },
            30'000);
        PaintCounter counter(*form);
        form->update();
        painted = QTest::qWaitFor([&] { return counter.paints > 0; }, 10'000);
        saveScreenshot(form.get(), QStringLiteral("long-update-window"));
    }

    std::vector<std::string> updatedRows() const
    {
        return onServer("SELECT CAST(COUNT(*) AS VARCHAR(9)) FROM MILLION WHERE V = 1");
    }

    void expectTheDisplayWhileRunning()
    {
        ASSERT_TRUE(acted) << "no load line while the server worked";
        EXPECT_TRUE(seenRunning) << "the server was not running the statement";
        EXPECT_TRUE(painted) << "the window did not paint while the statement ran";
        EXPECT_EQ(caption, QStringLiteral("The statement is running"));
    }

    const QString update = QStringLiteral("UPDATE MILLION SET V = 1");
    std::int64_t session = 0;
    QString caption;
    bool seenRunning = false;
    bool painted = false;
};

TEST_F(FormMainLongStatement, CancelRollsBackAnUpdateTheServerIsStillWorkingOn)
{
    session = dravik::test::attachmentIdOf(form->SQLCon_Loc);
    RowLock lock(database, "UPDATE MILLION SET V = 0 WHERE N = 999999");
    onceLoading(std::chrono::milliseconds(50), 0, [&] {
        checkWhileRunning();
        pressCancel();
    });
    run(update);
    lock.release();
    expectTheDisplayWhileRunning();
    expectNothingLeft();
    EXPECT_EQ(updatedRows(), std::vector<std::string> { "0" });

    failures.clear();
    run(QStringLiteral("UPDATE MILLION SET V = 1 WHERE N = 7"));
    EXPECT_EQ(failureDetails(), QStringList());
    EXPECT_EQ(updatedRows(), std::vector<std::string> { "1" });
}

TEST_F(FormMainLongStatement, WithoutCancelTheUpdateCommitsOnceTheServerIsDone)
{
    session = dravik::test::attachmentIdOf(form->SQLCon_Loc);
    RowLock lock(database, "UPDATE MILLION SET V = 0 WHERE N = 999999");
    onceLoading(std::chrono::milliseconds(50), 0, [&] {
        checkWhileRunning();
        lock.release();
    });
    run(update);
    expectTheDisplayWhileRunning();
    expectNothingLeft();
    EXPECT_EQ(updatedRows(), std::vector<std::string> { "1000000" });
}

} // namespace
