/*
 * These tests cover how edits in the window's result set are written back to the server. The
 * fixture creates CUSTOMER and OTHER, connects the window, opens a second session `other` as
 * another user and runs SELECT through ExecSQL. Each post or delete made with the navigator sends
 * every pending change together. A change the server refuses stays pending, counted by
 * changeCount, and is reported through warnings. ExecSQL and closing the window ask before such
 * changes are dropped, and after a killed session the next post reconnects and sends them again.
 */
#include "FormMainDatabaseFixture.h"
#include "NavigatorClicks.h"
#include "TestConnection.h"
#include "connection/SqlConnection.h"

#include <QPlainTextEdit>
#include <atomic>
#include <thread>

namespace {

using dravik::TNavButtonStyle;
using Rows = std::vector<std::string>;

// Rows 7 and 9 sit at positions 0 and 1. OTHER has one column, so fieldCount tells which SELECT
// ran: 3 for CUSTOMER, 1 for OTHER.
const std::vector<std::string> customers {
    "CREATE TABLE CUSTOMER (ID INTEGER, NAME VARCHAR(20), NOTE BLOB SUB_TYPE 1)",
    "INSERT INTO CUSTOMER VALUES (7, 'Ann', NULL)",
    "INSERT INTO CUSTOMER VALUES (9, 'Eve', NULL)",
    "CREATE TABLE OTHER (X INTEGER)",
};

const QString discardOne = QStringLiteral("1 changes have not been written to the server. Discard them?");

// The window connected to a database with a CUSTOMER table, its rows in the
// result set through the real ExecSQL button; another user's session checks
// and changes the server.
class FormMainWriteBack : public FormMainDatabaseFixture {
protected:
    FormMainWriteBack()
        : FormMainDatabaseFixture(customers)
    {
    }

    // The window connects first, then the second session; the SELECT runs last so the result set
    // is open before any test edits it.
    void SetUp() override
    {
        FormMainDatabaseFixture::SetUp();
        pressConnect();
        dravik::test::connectTo(other, database);
        run(QStringLiteral("SELECT * FROM CUSTOMER"));
        ASSERT_TRUE(results().active());
    }

    void run(const QString& statement)
    {
        form->statementEditor->Memo1->setPlainText(statement);
        QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    }

    dravik::ClientDataSet& results() { return form->ClientDataSet1; }

    // Changes NAME of the row at `position` and posts it with the navigator's button.
    void rename(std::size_t position, const std::string& name)
    {
        results().first();
        // Moves from the first row, so position 0 is ID 7 and position 1 is ID 9.
        results().moveBy(static_cast<int>(position));
        clickNavButton(*form, TNavButtonStyle::nbsEdit);
        results().fieldByName("NAME").setText(name);
        // Posting through the navigator starts the write-back of every pending change.
        clickNavButton(*form, TNavButtonStyle::nbsPost);
    }

    // Read through the other session, ordered by ID, as "ID|NAME" texts.
    Rows onServer() { return dravik::test::rowsOf(other, "SELECT ID, NAME FROM CUSTOMER ORDER BY ID"); }

    // Leaves one change pending: another user changed the row first.
    void failOneChange()
    {
        // Once the other user has renamed row 7, the window's update no longer finds the row it
        // read, so exactly one change stays pending. Warnings are cleared so tests see only what
        // comes after.
        other.execute("UPDATE CUSTOMER SET NAME = 'Zoe' WHERE ID = 7", {});
        rename(0, "Bob");
        ASSERT_EQ(results().changeCount(), 1u);
        warnings.clear();
    }

    dravik::SqlConnection other;
};

TEST_F(FormMainWriteBack, APostedChangeReachesTheServerAtOnce)
{
    rename(0, "Bob");
    results().last();
    results().deleteRow();
    EXPECT_EQ(onServer(), (Rows { "7|Bob" }));
    EXPECT_EQ(results().changeCount(), 0u);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainWriteBack, AChangeTheServerDidNotTakeIsShownAndStaysPendingWithTheOthers)
{
    other.execute("UPDATE CUSTOMER SET NAME = 'Zoe' WHERE ID = 7", {});
    rename(0, "Bob");
    EXPECT_EQ(warnings,
        QStringList { QStringLiteral(
            "The change to row 1 could not be written to the server:\n"
            "Record not found or changed by another user\n\n"
            "The change stays pending and will be sent again with the next post or delete.") });
    EXPECT_EQ(results().displayText(0, 1), "Bob") << "the grid keeps the edited value";

    // Setting row 7 back to 'Ann' would let the pending Bob change match again, but the constraint
    // makes 'Evelyn' fail. Both changes then stay pending, which shows they are sent together.
    other.execute("ALTER TABLE CUSTOMER ADD CONSTRAINT SHORT_NAME CHECK (CHAR_LENGTH(NAME) < 4)", {});
    other.execute("UPDATE CUSTOMER SET NAME = 'Ann' WHERE ID = 7", {});
    warnings.clear();
    rename(1, "Evelyn");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(
        warnings[0].startsWith(QStringLiteral("The change to row 2 could not be written to the server:\n"
                                              "SQL Server Error: Operation violates CHECK constraint")))
        << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].endsWith(QStringLiteral(
        "\n\nAll 2 changes stay pending and will be sent again with the next post or delete.")));
    EXPECT_EQ(results().changeCount(), 2u);
    // Row 7 is still Ann, not Bob: the failing second change rolled back the first.
    EXPECT_EQ(onServer(), (Rows { "7|Ann", "9|Eve" })) << "the first change was rolled back with the second";
    EXPECT_TRUE(errors.isEmpty());

    // Once the name fits, the next post sends both.
    warnings.clear();
    rename(1, "Eva");
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(onServer(), (Rows { "7|Bob", "9|Eva" }));
}

TEST_F(FormMainWriteBack, ExecSqlAsksBeforeDroppingPendingChangesAndNoLeavesEverything)
{
    failOneChange();
    yesNoAnswers = { false };
    run(QStringLiteral("SELECT * FROM OTHER"));
    EXPECT_EQ(questions, QStringList { discardOne });
    // No keeps the CUSTOMER result with 3 fields and the pending change. The editor keeps the new
    // text, and the query keeps its old text with a CRLF line end.
    EXPECT_EQ(results().fieldCount(), 3u) << "the statement did not run";
    EXPECT_EQ(results().changeCount(), 1u);
    EXPECT_EQ(form->statementEditor->Memo1->toPlainText(), QStringLiteral("SELECT * FROM OTHER"));
    EXPECT_EQ(form->IBQuery1.commandText(), "SELECT * FROM CUSTOMER\r\n");

    yesNoAnswers = { true };
    run(QStringLiteral("SELECT * FROM OTHER"));
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(results().fieldCount(), 1u) << "the statement ran";
    EXPECT_EQ(results().changeCount(), 0u);
    // Yes drops the pending Bob, so the server keeps the other user's Zoe.
    EXPECT_EQ(onServer(), (Rows { "7|Zoe", "9|Eve" }));

    run(QStringLiteral("SELECT * FROM CUSTOMER"));
    form->statementEditor->Memo1->clear();
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(questions.size(), 2) << "nothing pending, or an empty editor: no question";
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(FormMainWriteBack, ClosingTheWindowAsksBeforeDroppingPendingChanges)
{
    failOneChange();
    yesNoAnswers = { false };
    form->close();
    EXPECT_EQ(questions, QStringList { discardOne });
    EXPECT_TRUE(form->isVisible());
    // DBLIST is written only by the close event, so its absence shows that No cancelled the close.
    EXPECT_FALSE(QFile::exists(inFolder("DBLIST"))) << "the close event did not run";
    EXPECT_EQ(results().changeCount(), 1u);

    yesNoAnswers = { true };
    form->close();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QFile::exists(inFolder("DBLIST")));
}

// The server ends the window's session between two posts: the message is
// shown, nothing of the apply is on the server, and the next post opens the
// connection again (the tables listed anew) and sends every change once.
TEST_F(FormMainWriteBack, AKilledSessionLosesNoChange)
{
    // This change is written at once. The session is then killed, so only the Eva change below is
    // left pending.
    rename(0, "Bob");
    dravik::test::killAttachment(other, dravik::test::attachmentIdOf(form->SQLCon_Loc));
    rename(1, "Eva");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("The change could not be written to the server:\n"
                                                      "SQL Server Error: connection shutdown")))
        << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].endsWith(
        QStringLiteral("\n\nThe change stays pending and will be sent again with the next post or delete.")));
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(results().changeCount(), 1u);
    EXPECT_FALSE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(onServer(), (Rows { "7|Bob", "9|Eve" }));

    // The new table LATER shows that reconnecting lists the tables again.
    other.execute("CREATE TABLE LATER (X INTEGER)", {});
    results().first();
    // The delete posts again: the connection reopens, and the pending Eva and this delete each
    // reach the server once.
    results().deleteRow();
    EXPECT_TRUE(form->SQLCon_Loc.isOpen());
    EXPECT_EQ(onServer(), (Rows { "9|Eva" }));
    EXPECT_EQ(results().changeCount(), 0u);
    EXPECT_EQ(warnings.size(), 1);
    EXPECT_TRUE(tableNodes().join('|').contains(QStringLiteral("LATER")))
        << tableNodes().join('|').toStdString();
}

// The server ends the session while a change waits for another user's lock:
// the failing change's message is shown and nothing is lost.
TEST_F(FormMainWriteBack, ASessionKilledWhileWaitingOnALockLosesNoChange)
{
    // `locker` holds row 7 in an open transaction, so the window's update waits on its lock. The
    // thread waits until the window's session is seen running, or until `posted` ends the wait,
    // then kills that session.
    dravik::SqlConnection locker;
    dravik::test::connectTo(locker, database);
    locker.startTransaction();
    locker.execute("UPDATE CUSTOMER SET NAME = NAME WHERE ID = 7", {});
    const std::int64_t session = dravik::test::attachmentIdOf(form->SQLCon_Loc);
    std::atomic<bool> posted = false;
    std::atomic<bool> seenWaiting = false;
    std::thread killer([&] {
        dravik::SqlConnection administrator;
        dravik::test::connectTo(administrator, database);
        seenWaiting = dravik::test::waitUntilRunning(administrator, session, [&] { return bool(posted); });
        dravik::test::killAttachment(administrator, session);
    });
    rename(0, "Bob");
    posted = true;
    killer.join();
    // Rolled back only after the thread has finished, so the lock lasts until the kill.
    locker.rollback();
    ASSERT_TRUE(seenWaiting) << "the change was never seen waiting on the lock";
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(
        warnings[0].startsWith(QStringLiteral("The change to row 1 could not be written to the server:\n"
                                              "SQL Server Error: connection shutdown")))
        << warnings[0].toStdString();
    EXPECT_EQ(results().changeCount(), 1u);
    EXPECT_EQ(onServer(), (Rows { "7|Ann", "9|Eve" }));

    // The next post sends the pending Bob together with Eva.
    rename(1, "Eva");
    EXPECT_EQ(onServer(), (Rows { "7|Bob", "9|Eva" }));
    EXPECT_EQ(results().changeCount(), 0u);
}

} // namespace
