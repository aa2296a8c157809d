/*
 * Drives the window's navigator bar over a real result. The fixture creates table T with 25 rows,
 * connects, runs a SELECT through the ExecSQL button and then clicks the bar's buttons. Each test
 * checks the current row of ClientDataSet1 and, through a separate query, what is stored on the
 * server. The tests cover paging, delete with its confirmation box, insert and edit with Post, and
 * the bookmark buttons.
 */
#include "FormMainDatabaseFixture.h"
#include "MessageBoxAnswer.h"
#include "NavigatorClicks.h"
#include "TestConnection.h"

#include <QPlainTextEdit>
#include <algorithm>

namespace {

using dravik::TNavButtonStyle;
using dravik::test::firstColumnOf;

// Twenty-five rows, ID 1 to 25.
const std::vector<std::string> twentyFiveRows {
    "CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(20))",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 25) DO BEGIN "
    "INSERT INTO T VALUES (:I, 'row ' || :I); I = I + 1; END END",
};

// The window connected to a database with a table T of 25 rows, its result
// shown by the real ExecSQL button and driven by the bar's real buttons.
class FormMainNavigatorDatabase : public FormMainDatabaseFixture {
protected:
    // The statements are handed to the database fixture, which runs them to create T before any
    // test.
    FormMainNavigatorDatabase()
        : FormMainDatabaseFixture(twentyFiveRows)
    {
    }

    // The order matters: the base setup comes first, then Connect, then the query. The asserts
    // make every later ID check rest on exactly 25 rows in ID order.
    void SetUp() override
    {
        FormMainDatabaseFixture::SetUp();
        pressConnect();
        form->statementEditor->Memo1->setPlainText(QStringLiteral("SELECT * FROM T ORDER BY ID"));
        QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
        ASSERT_TRUE(form->ClientDataSet1.active());
        ASSERT_EQ(form->ClientDataSet1.recordCount(), 25u);
    }

    TNavButton* button(TNavButtonStyle style) const { return navButton(*form, style); }
    void click(TNavButtonStyle style) { clickNavButton(*form, style); }

    void clickDeleteAnswering(Qt::Key key)
    {
        // The answer is arranged before the click that shows the box, and the box's description is
        // kept in boxSeen for comparison.
        dravik::test::answerNextMessageBox(form.get(), key,
            [this](const QMessageBox& box) { boxSeen = dravik::test::describeMessageBox(box); });
        click(TNavButtonStyle::nbsDelete);
    }

    std::string currentId() const
    {
        // Column 0 is ID, read as display text, so IDs compare as strings such as "25".
        return form->ClientDataSet1.displayText(form->ClientDataSet1.currentIndex(), 0);
    }

    std::vector<std::string> idsOnServer() const
    {
        // Queries the server directly rather than the window's result, so it shows only what was
        // actually written back. ID is cast to text to match currentId.
        return firstColumnOf(database.remoteName(), "SELECT CAST(ID AS VARCHAR(9)) FROM T ORDER BY ID");
    }

    QString boxSeen;
};

// Pages hold ten rows. From ID 1, three NextPage clicks go to 11, then 21, and then stop at the
// last row, 25. PriorPage from 25 gives 15.
TEST_F(FormMainNavigatorDatabase, PagesOfTenOverARealResultStopAtTheLastRow)
{
    EXPECT_FALSE(button(TNavButtonStyle::nbsFirst)->isEnabled());
    for (int i = 0; i < 3; ++i)
        click(TNavButtonStyle::nbsNextPage);
    EXPECT_EQ(currentId(), "25");
    for (auto style : { TNavButtonStyle::nbsNext, TNavButtonStyle::nbsNextPage, TNavButtonStyle::nbsLast })
        EXPECT_FALSE(button(style)->isEnabled());
    click(TNavButtonStyle::nbsPriorPage);
    EXPECT_EQ(currentId(), "15");
    click(TNavButtonStyle::nbsFirst);
    EXPECT_EQ(currentId(), "1");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainNavigatorDatabase, DeleteAnsweredCancelLeavesTheRowAndTheServer)
{
    // Next moves from ID 1 to ID 2, the row the delete is offered for.
    click(TNavButtonStyle::nbsNext);
    clickDeleteAnswering(Qt::Key_Escape);
    EXPECT_EQ(boxSeen,
        QStringLiteral("Confirm|Delete record?|%1|%2|OK default")
            .arg(int(QMessageBox::Question))
            .arg(int(QMessageBox::Ok | QMessageBox::Cancel)));
    EXPECT_EQ(form->ClientDataSet1.recordCount(), 25u);
    EXPECT_EQ(currentId(), "2");
    EXPECT_EQ(idsOnServer().size(), 25u);
}

// OK deletes the row, and the write-back deletes it on the server at once.
TEST_F(FormMainNavigatorDatabase, DeleteAnsweredOkReachesTheServerThroughTheWriteBack)
{
    click(TNavButtonStyle::nbsNext);
    clickDeleteAnswering(Qt::Key_Return);
    // With ID 2 gone, the cursor rests on the following row, ID 3. A change count of 0 shows that
    // the write-back has already applied the delete.
    EXPECT_EQ(form->ClientDataSet1.recordCount(), 24u);
    EXPECT_EQ(currentId(), "3");
    EXPECT_EQ(form->ClientDataSet1.changeCount(), 0u);
    const std::vector<std::string> ids = idsOnServer();
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_EQ(std::find(ids.begin(), ids.end(), "2"), ids.end());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(warnings.isEmpty());
}

// Insert, typed values, Post: the new row is on the server; Edit and Post
// change it there.
TEST_F(FormMainNavigatorDatabase, InsertEditAndPostReachTheServer)
{
    click(TNavButtonStyle::nbsInsert);
    EXPECT_TRUE(button(TNavButtonStyle::nbsPost)->isEnabled());
    EXPECT_FALSE(button(TNavButtonStyle::nbsEdit)->isEnabled());
    form->ClientDataSet1.fieldByName("ID").setInt64(26);
    form->ClientDataSet1.fieldByName("NAME").setText("new");
    click(TNavButtonStyle::nbsPost);
    click(TNavButtonStyle::nbsEdit);
    form->ClientDataSet1.fieldByName("NAME").setText("changed");
    click(TNavButtonStyle::nbsPost);
    EXPECT_EQ(firstColumnOf(database.remoteName(), "SELECT NAME FROM T WHERE ID = 26"),
        std::vector<std::string> { "changed" });
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(warnings.isEmpty());
}

// Restore keeps its state while the row is edited; clicked, it posts the row
// (written back at once) and then moves.
TEST_F(FormMainNavigatorDatabase, RestoreWhileEditingWritesTheRowBackFirst)
{
    // Two Next clicks bookmark ID 3, and NextPage moves to ID 13, which is then edited.
    click(TNavButtonStyle::nbsNext);
    click(TNavButtonStyle::nbsNext);
    click(TNavButtonStyle::nbsSaveBookmark);
    click(TNavButtonStyle::nbsNextPage);
    click(TNavButtonStyle::nbsEdit);
    form->ClientDataSet1.fieldByName("NAME").setText("edited");
    EXPECT_TRUE(button(TNavButtonStyle::nbsRestoreBookmark)->isEnabled());
    click(TNavButtonStyle::nbsRestoreBookmark);
    EXPECT_EQ(currentId(), "3");
    EXPECT_EQ(firstColumnOf(database.remoteName(), "SELECT NAME FROM T WHERE ID = 13"),
        std::vector<std::string> { "edited" });
}

TEST_F(FormMainNavigatorDatabase, RestoreIsOffOnceTheBookmarkedRowIsDeleted)
{
    // Six Next clicks from ID 1 bookmark ID 7. Deleting it moves the cursor to ID 8 and switches
    // Restore off.
    for (int i = 0; i < 6; ++i)
        click(TNavButtonStyle::nbsNext);
    click(TNavButtonStyle::nbsSaveBookmark);
    click(TNavButtonStyle::nbsLast);
    click(TNavButtonStyle::nbsRestoreBookmark);
    EXPECT_EQ(currentId(), "7");
    clickDeleteAnswering(Qt::Key_Return);
    EXPECT_EQ(currentId(), "8");
    EXPECT_FALSE(button(TNavButtonStyle::nbsRestoreBookmark)->isEnabled());
}

} // namespace
