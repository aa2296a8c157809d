#include "widgets/RecordNavigation.h"
#include "MemoryProvider.h"
#include "ResultSetFixture.h"
#include "widgets/TNavDataLink.h"
#include "workbench/DataSetError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace dravik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using S = TNavButtonStyle;

// Button names as the scripts below use them.
const std::map<std::string, S> kStyleByName = {
    { "F", S::nbsFirst },
    { "Pp", S::nbsPriorPage },
    { "P", S::nbsPrior },
    { "N", S::nbsNext },
    { "Np", S::nbsNextPage },
    { "L", S::nbsLast },
    { "I", S::nbsInsert },
    { "D", S::nbsDelete },
    { "E", S::nbsEdit },
    { "Po", S::nbsPost },
    { "C", S::nbsCancel },
    { "R", S::nbsRefresh },
    { "S", S::nbsSaveBookmark },
    { "Rs", S::nbsRestoreBookmark },
};

// The bar over a result set of ID (integer, required) and NAME, wired as the
// window wires it: every post and delete is applied at once.
class RecordNavigationTest : public ::testing::Test {
protected:
    RecordNavigationTest()
        : navigation({ std::begin(kNavButtons), std::end(kNavButtons) })
        , link(data, navigation)
    {
        provider.fields
            = { fieldDef("ID", FieldType::ftInteger, 0, true), fieldDef("NAME", FieldType::ftString, 20) };
        data.setProvider(&provider);
        data.setAfterPost([](ClientDataSet& set) { set.apply(0); });
        data.setAfterDelete([](ClientDataSet& set) { set.apply(0); });
        navigation.setDeleteQuestion([this] {
            ++questions;
            return answerDelete;
        });
        navigation.setDataSet(&link);
    }

    void open(int rows)
    {
        provider.rows.clear();
        for (int i = 1; i <= rows; ++i)
            provider.rows.push_back({ std::to_string(i), "N" + std::to_string(i) });
        data.open();
    }

    // Clicks the buttons named, in order.
    void click(const std::string& script)
    {
        std::istringstream in(script);
        for (std::string name; in >> name;)
            navigation.click(kStyleByName.at(name));
    }

    // The buttons' states in Index order: the six moves, the six edits, the two
    // bookmarks, 1 for enabled.
    std::string states() const
    {
        std::string text;
        for (std::size_t i = 0; i < navigation.buttonCount(); ++i) {
            if (i == 6 || i == 12)
                text += ' ';
            text += navigation.buttonEnabled(i) ? '1' : '0';
        }
        return text;
    }

    std::string currentId() const { return data.displayText(data.currentIndex(), 0); }

    MemoryProvider provider;
    ClientDataSet data;
    RecordNavigation navigation;
    TNavDataLink link;
    bool answerDelete = true;
    int questions = 0;
};

struct ClickCase {
    int rows;
    const char* clicks;
    const char* currentId; // "" when there is no row
    const char* states;
};

std::ostream& operator<<(std::ostream& out, const ClickCase& c)
{
    return out << c.rows << " rows, clicks [" << c.clicks << "]";
}

class NavigationClicks : public RecordNavigationTest, public ::testing::WithParamInterface<ClickCase> { };

TEST_P(NavigationClicks, LeaveTheRowAndTheButtons)
{
    const ClickCase& c = GetParam();
    open(c.rows);
    click(c.clicks);
    EXPECT_EQ(data.isEmpty() ? "" : currentId(), c.currentId);
    EXPECT_EQ(states(), c.states);
}

INSTANTIATE_TEST_SUITE_P(RecordNavigation, NavigationClicks,
    ::testing::Values(
        // Twenty-five rows: pages of ten stop at the last row and set EOF there.
        ClickCase { 25, "", "1", "000111 111001 10" }, //
        ClickCase { 25, "Np", "11", "111111 111001 10" }, //
        ClickCase { 25, "Np Np", "21", "111111 111001 10" }, //
        ClickCase { 25, "Np Np Np", "25", "111000 111001 10" }, //
        ClickCase { 25, "Np Np Np Pp", "15", "111111 111001 10" }, //
        ClickCase { 25, "Np Pp Pp", "1", "000111 111001 10" }, //
        // Arriving on an end leaves its flag clear; one more move sets it without moving.
        ClickCase { 25, "L P N", "25", "111111 111001 10" }, //
        ClickCase { 25, "L P N N", "25", "111000 111001 10" }, //
        ClickCase { 25, "N P", "1", "111111 111001 10" }, //
        ClickCase { 25, "N P P", "1", "000111 111001 10" }, //
        ClickCase { 25, "L F", "1", "000111 111001 10" }, //
        ClickCase { 1, "", "1", "000111 111001 10" }, //
        ClickCase { 1, "N", "1", "111000 111001 10" }, //
        // Editing: Edit off, Post and Cancel on; back to browsing, the reverse.
        ClickCase { 25, "N E", "2", "111111 110111 10" }, //
        ClickCase { 25, "N E C", "2", "111111 111001 10" }, //
        ClickCase { 25, "N I", "", "111111 110111 10" }, //
        // Empty: no moves and no Delete; Edit starts an insert.
        ClickCase { 0, "", "", "000000 101001 10" }, //
        ClickCase { 0, "N P Np L F", "", "000000 101001 10" }, //
        ClickCase { 0, "E", "", "111111 110111 10" }, //
        ClickCase { 0, "E C", "", "000000 101001 10" }));

TEST_F(RecordNavigationTest, AllButtonsOffUntilTheResultSetOpensAndAfterItCloses)
{
    EXPECT_EQ(states(), "000000 000000 00");
    open(3);
    EXPECT_EQ(states(), "000111 111001 10");
    data.close();
    EXPECT_EQ(states(), "000000 000000 00");
}

TEST_F(RecordNavigationTest, WithoutAResultSetEverythingIsOffAndClicksDoNothing)
{
    open(3);
    navigation.setDataSet(nullptr);
    EXPECT_EQ(states(), "000000 000000 00");
    EXPECT_NO_THROW(click("N Np L D"));
    EXPECT_EQ(currentId(), "1");
}

TEST_F(RecordNavigationTest, DisabledBarDisablesEveryButtonUntilEnabledAgain)
{
    open(3);
    click("S");
    navigation.setEnabled(false);
    EXPECT_EQ(states(), "000000 000000 00");
    data.next(); // the rule still runs, and a disabled bar is not ready
    EXPECT_EQ(states(), "000000 000000 00");
    navigation.setEnabled(true);
    EXPECT_EQ(states(), "111111 111001 11");
}

TEST_F(RecordNavigationTest, PageMovesUseTheSizeOfMoveByWhateverItsSign)
{
    open(25);
    navigation.setMoveBy(-3);
    click("Np");
    EXPECT_EQ(currentId(), "4");
    click("Np Pp Pp");
    EXPECT_EQ(currentId(), "1");
}

TEST_F(RecordNavigationTest, BookmarkLifecycle)
{
    open(25);
    click("Np Pp N N N N N N"); // row 7
    EXPECT_EQ(currentId(), "7");
    click("S");
    EXPECT_EQ(states(), "111111 111001 11");
    click("L Rs");
    EXPECT_EQ(currentId(), "7");

    // Saving again replaces it: one bookmark per result set.
    click("N S F Rs");
    EXPECT_EQ(currentId(), "8");

    // Its row deleted, the result set no longer confirms it.
    click("D");
    EXPECT_EQ(currentId(), "9");
    EXPECT_EQ(states(), "111111 111001 10");
    click("L Rs");
    EXPECT_EQ(currentId(), "25");

    // Closing forgets it: running the statement again leaves Restore off.
    click("F S");
    EXPECT_TRUE(navigation.enabled(S::nbsRestoreBookmark));
    data.close();
    data.open();
    EXPECT_FALSE(navigation.enabled(S::nbsRestoreBookmark));
    EXPECT_FALSE(navigation.FindSavedBookmark(&link, false));
}

TEST_F(RecordNavigationTest, SavingWhereNoBookmarkIsOfferedLeavesRestoreOff)
{
    open(0);
    click("S");
    EXPECT_FALSE(navigation.enabled(S::nbsRestoreBookmark));
    open(3);
    click("S I S"); // the row being inserted offers none either
    EXPECT_FALSE(navigation.enabled(S::nbsRestoreBookmark));
    EXPECT_NO_THROW(click("Rs"));
}

// Restore keeps its state while only the editing state changes.
TEST_F(RecordNavigationTest, EditingChangeLeavesRestoreAsItWas)
{
    open(5);
    click("S");
    navigation.DropSavedBookmarks(&link);
    navigation.editingChanged();
    EXPECT_TRUE(navigation.enabled(S::nbsRestoreBookmark));
    navigation.dataChanged();
    EXPECT_FALSE(navigation.enabled(S::nbsRestoreBookmark));

    // Over the result set: Edit only begins editing; Cancel also changes the rows.
    click("S N N");
    navigation.DropSavedBookmarks(&link);
    click("E");
    EXPECT_TRUE(navigation.enabled(S::nbsRestoreBookmark));
    click("C");
    EXPECT_FALSE(navigation.enabled(S::nbsRestoreBookmark));
}

TEST_F(RecordNavigationTest, RestoreWhileEditingPostsTheRowFirst)
{
    open(10);
    click("N N S Np");
    click("E");
    data.fieldByName("NAME").setText("changed");
    EXPECT_TRUE(navigation.enabled(S::nbsRestoreBookmark));
    click("Rs");
    EXPECT_EQ(currentId(), "3");
    ASSERT_THAT(provider.applied, SizeIs(1));
    EXPECT_THAT(provider.applied[0], ElementsAre("old|10|N10", "modified|=|changed"));
    EXPECT_EQ(data.changeCount(), 0u);
}

// The post before the move fails: nothing is reported, the bookmark is gone,
// and the buttons wait for the next notification.
TEST_F(RecordNavigationTest, FailedRestoreDropsTheBookmarkSilently)
{
    open(10);
    click("N N S L E");
    data.fieldByName("ID").clear();
    EXPECT_NO_THROW(click("Rs"));
    EXPECT_EQ(data.state(), ClientDataSet::State::edit);
    EXPECT_EQ(currentId(), "");
    EXPECT_FALSE(navigation.FindSavedBookmark(&link, false));
    EXPECT_TRUE(navigation.enabled(S::nbsRestoreBookmark));
    click("C");
    EXPECT_FALSE(navigation.enabled(S::nbsRestoreBookmark));
    EXPECT_EQ(currentId(), "10");
}

TEST_F(RecordNavigationTest, DeleteAsksFirstAndCancelLeavesTheRow)
{
    open(3);
    answerDelete = false;
    click("N D");
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(data.recordCount(), 3u);
    EXPECT_THAT(provider.applied, IsEmpty());

    answerDelete = true;
    click("D");
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(data.recordCount(), 2u);
    ASSERT_THAT(provider.applied, SizeIs(1));
    EXPECT_THAT(provider.applied[0], ElementsAre("deleted|2|N2"));
}

TEST_F(RecordNavigationTest, DeleteWhileInsertingDropsOnlyTheNewRow)
{
    open(3);
    click("N I");
    data.fieldByName("ID").setInt64(9);
    click("D");
    EXPECT_EQ(data.recordCount(), 3u);
    EXPECT_EQ(data.state(), ClientDataSet::State::browse);
    EXPECT_THAT(provider.applied, IsEmpty());
}

TEST_F(RecordNavigationTest, WithoutAQuestionDeleteGoesStraightAhead)
{
    open(3);
    navigation.setDeleteQuestion({});
    click("D");
    EXPECT_EQ(data.recordCount(), 2u);
    EXPECT_EQ(questions, 0);
}

TEST_F(RecordNavigationTest, ErrorsOfTheResultSetPassOn)
{
    open(3);
    provider.answer = MemoryProvider::Answer::fail;
    click("E");
    data.fieldByName("NAME").setText("kept");
    click("Po"); // the server refuses it: no error, the change stays pending
    EXPECT_EQ(data.changeCount(), 1u);
    try {
        click("R");
        FAIL() << "refresh went ahead";
    } catch (const EDataSetError& error) {
        EXPECT_STREQ(error.what(), "Must apply updates before refreshing data");
    }
    click("E");
    data.fieldByName("ID").clear();
    EXPECT_THROW(click("Po"), ERequiredFieldError);
    EXPECT_EQ(states(), "111111 110111 10"); // still editing
}

TEST_F(RecordNavigationTest, RefreshReadsTheRowsAgainAtTheSamePosition)
{
    open(5);
    click("N N");
    provider.rows[2][1] = "again";
    click("R");
    EXPECT_EQ(currentId(), "3");
    EXPECT_EQ(data.displayText(2, 1), "again");
}

} // namespace
} // namespace dravik
