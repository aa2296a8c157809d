/*
 * Tests the cursor and edit state machine of ClientDataSet against the in-memory provider that the
 * ResultSetTest fixture sets up; several tests read that fixture's three rows, Ann, Bob and Cid.
 * Parameterised cases drive navigation with ResultSetScript step strings and then check the
 * position and the bof and eof flags. Other tests check post, delete and refresh, empty and failed
 * opens, bookmarks, and how the fixture's afterPosts and afterDeletes counters and the provider's
 * applied and getRecordsCalls logs record each change. The second suite runs each operation that
 * must end a pending edit, first on an unchanged row and then on a changed one.
 */
#include "ResultSetFixture.h"
#include "ResultSetScript.h"
#include "workbench/DataSetError.h"

#include <gmock/gmock.h>

namespace dravik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One navigation case: rows is how many rows the provider holds at open, and position, bof and eof
// are the state expected after the moves.
struct MoveCase {
    int rows;
    const char* moves; // ResultSetScript steps
    std::size_t position;
    bool bof;
    bool eof;
};

// Names each case in gtest output by its row count and script, so a failing case can be told apart
// from the others.
std::ostream& operator<<(std::ostream& out, const MoveCase& c)
{
    return out << c.rows << " rows, moves [" << c.moves << "]";
}

class MoveTest : public ResultSetTest, public ::testing::WithParamInterface<MoveCase> { };

TEST_P(MoveTest, SetsBofAndEofOnlyWhenAMoveTriesToPassAnEnd)
{
    const MoveCase& c = GetParam();
    // Replaces the fixture's rows with c.rows generated ones, each with a null third column,
    // before the set is opened.
    provider.rows.clear();
    for (int i = 1; i <= c.rows; ++i)
        provider.rows.push_back({ std::to_string(i), "N" + std::to_string(i), std::nullopt });
    data.open();
    ResultSetScript(data).run(c.moves);
    EXPECT_EQ(data.currentIndex(), c.position);
    EXPECT_EQ(data.bof(), c.bof);
    EXPECT_EQ(data.eof(), c.eof);
}

// Worked example with 25 rows: "+10 +10 +10" goes 0 to 10 to 20, and the third move is cut short
// at index 24 and sets eof; "+3 -10" would reach -7, so it stops at 0 and sets bof.
INSTANTIATE_TEST_SUITE_P(ResultSet, MoveTest,
    ::testing::Values(MoveCase { 25, "", 0, true, false }, // opening
        MoveCase { 25, "N", 1, false, false },
        MoveCase { 25, "N P", 0, false, false }, // arriving on the first row
        MoveCase { 25, "N P P", 0, true, false }, // trying to pass it
        MoveCase { 25, "L", 24, false, true },
        MoveCase { 25, "L P N", 24, false, false }, // arriving on the last row
        MoveCase { 25, "L P N N", 24, false, true }, MoveCase { 25, "+10 +10", 20, false, false },
        MoveCase { 25, "+10 +10 +10", 24, false, true }, // a page move stops at the end
        MoveCase { 25, "+10 +10 +10 -10", 14, false, false }, MoveCase { 25, "+3 -10", 0, true, false },
        MoveCase { 25, "L F", 0, true, false }, MoveCase { 1, "", 0, true, false },
        MoveCase { 1, "N", 0, false, true }, MoveCase { 1, "N P", 0, true, false },
        MoveCase { 0, "", 0, true, true }, // empty: both, whatever moves
        MoveCase { 0, "N P L +10", 0, true, true }));

// Starting on row 0 of three rows, moveBy(10) can only move 2 rows and returns 2, not the 10
// requested; -1 and 0 then return exactly what they moved.
TEST_F(ResultSetTest, MoveByReturnsTheRowsMoved)
{
    data.open();
    EXPECT_EQ(data.moveBy(10), 2);
    EXPECT_EQ(data.moveBy(-1), -1);
    EXPECT_EQ(data.moveBy(0), 0);
}

// ID, field 0, is required: posting without it throws, leaves the row in insert state and does not
// reach the AfterPost counter; once ID is set, the same post goes through.
TEST_F(ResultSetTest, PostWithEmptyRequiredFieldFailsAndKeepsEditing)
{
    data.open();
    data.append();
    data.fieldByName("NAME").setText("Dan");
    try {
        data.post();
        FAIL() << "post succeeded";
    } catch (const ERequiredFieldError& e) {
        EXPECT_STREQ(e.what(), "Field 'ID' must have a value");
        EXPECT_EQ(e.fieldIndex(), 0u);
    }
    EXPECT_EQ(data.state(), ClientDataSet::State::insert);
    EXPECT_EQ(afterPosts, 0);

    data.fieldByName("ID").setInt64(4);
    data.post();
    EXPECT_THAT(names(), ElementsAre("Ann", "Bob", "Cid", "Dan"));
    EXPECT_THAT(provider.applied.back(), ElementsAre("inserted|4|Dan|null"));
}

// A read-only field is skipped by the required check, and it still refuses writes both in browse
// state and after edit().
TEST_F(ResultSetTest, ReadOnlyRequiredFieldIsNotChecked)
{
    provider.fields[0].readOnly = true;
    data.open();
    data.append();
    data.fieldByName("NAME").setText("Dan");
    EXPECT_NO_THROW(data.post());
    EXPECT_THROW(data.fieldByName("ID").setInt64(1), EDataSetError); // browse state
    data.edit();
    EXPECT_THROW(data.fieldByName("ID").setInt64(1), EDataSetError); // read-only
}

// On an empty set there is no bookmark, delete fails, and edit() falls back to insert, which adds
// one row that cancel() removes again.
TEST_F(ResultSetTest, EmptyResultSet)
{
    provider.rows.clear();
    data.open();
    EXPECT_FALSE(data.bookmark());
    try {
        data.deleteRow();
        FAIL() << "delete succeeded";
    } catch (const EDataSetError& e) {
        EXPECT_STREQ(e.what(), "Cannot perform this operation on an empty dataset");
    }
    data.edit(); // inserts instead
    EXPECT_EQ(data.state(), ClientDataSet::State::insert);
    EXPECT_EQ(data.recordCount(), 1u);
    EXPECT_FALSE(data.bof() || data.eof());
    data.cancel();
    EXPECT_EQ(data.recordCount(), 0u);
    EXPECT_TRUE(data.bof() && data.eof());
}

// Deleting an unposted inserted row only discards it: AfterDelete is not fired, nothing is logged,
// and the cursor stays on index 1.
TEST_F(ResultSetTest, DeleteDuringInsertOnlyDropsTheNewRow)
{
    data.open();
    data.next();
    data.insert();
    data.fieldByName("NAME").setText("Dan");
    data.deleteRow();

    EXPECT_EQ(afterDeletes, 0);
    EXPECT_THAT(names(), ElementsAre("Ann", "Bob", "Cid"));
    EXPECT_TRUE(data.changeLog().empty());
    EXPECT_EQ(data.currentIndex(), 1u);
}

TEST_F(ResultSetTest, DeleteRemovesTheRowAndLogsIt)
{
    // Installs an empty AfterDelete handler in place of the fixture's before the set is opened.
    data.setAfterDelete({});
    data.open();
    data.last();
    data.deleteRow();
    EXPECT_THAT(names(), ElementsAre("Ann", "Bob"));
    // After deleting the last row the cursor lands on the new last row, index 1.
    EXPECT_EQ(data.currentIndex(), 1u);
    EXPECT_THAT(describeDelta(data.Delta()), ElementsAre("deleted|3|Cid|null"));
    const ChangeEntry deletion { 2, kNoRow, rowstatus::kDeleted };
    EXPECT_THAT(data.changeLog().entries(), ElementsAre(deletion));
}

TEST_F(ResultSetTest, EditBufferIsWhatTheCurrentRowShows)
{
    data.open();
    data.edit();
    data.fieldByName("NAME").setText("Abe");
    EXPECT_EQ(data.displayText(0, 1), "Abe");
    // The field lookup matches "name" to NAME, and it returns the buffer's value while the stored
    // row still holds "Ann" until a post.
    EXPECT_EQ(std::string(data.fieldByName("name").asBytes()), "Abe");
    EXPECT_TRUE(data.modified());
    EXPECT_EQ(std::string(data.store()->view(data.rowOrder()[0]).asBytes(1)), "Ann");
    data.cancel();
    EXPECT_EQ(data.displayText(0, 1), "Ann");
    // Memo cells show a caption instead of their text, and the rows at index 0 and 1 are expected
    // to show different captions.
    EXPECT_EQ(data.displayText(1, 2), "(MEMO)");
    EXPECT_EQ(data.displayText(0, 2), "(Memo)");
}

// An explicit post of a row with no changes still fires AfterPost but sends nothing to the
// provider; EditFinishing shows that implicit finishing cancels such a row instead.
TEST_F(ResultSetTest, ExplicitPostOfAnUnchangedRowSendsNothing)
{
    data.open();
    data.edit();
    data.post();
    EXPECT_EQ(afterPosts, 1);
    EXPECT_THAT(provider.applied, IsEmpty());
}

// -0 is the number 0: setting it where 0 was fetched changes nothing, so
// nothing is written back and Refresh is not held up by a pending change.
TEST_F(ResultSetTest, NegativeZeroIsNoChangeToAFetchedZero)
{
    // Adds a float RATE column that holds "0" in every fetched row.
    provider.fields.push_back(fieldDef("RATE", FieldType::ftFloat));
    for (MemoryProvider::Row& row : provider.rows)
        row.push_back("0");
    data.setAfterPost({});
    data.open();
    data.edit();
    data.fieldByName("RATE").setDouble(-0.0);
    data.post();
    EXPECT_EQ(data.changeCount(), 0u);
    // A refresh is expected to go through only because no change is pending.
    EXPECT_NO_THROW(data.refresh());

    data.edit();
    data.fieldByName("RATE").setDouble(0.5);
    data.post();
    EXPECT_EQ(data.changeCount(), 1u);
}

// When the provider fails during open, the set stays inactive and navigation throws, yet close()
// still sends the provider a getRecords call with grReset and a count of 0.
TEST_F(ResultSetTest, FailedOpenLeavesTheResultSetClosed)
{
    provider.failOpen = true;
    EXPECT_THROW(data.open(), std::runtime_error);
    EXPECT_FALSE(data.active());
    EXPECT_THROW(data.first(), EDataSetError);
    data.close();
    EXPECT_EQ(provider.getRecordsCalls.back().options, unsigned { grReset });
    EXPECT_EQ(provider.getRecordsCalls.back().count, 0);
}

// A single getRecords call with count -1 and grMetaData fetches every row, marks the fetch
// complete and supplies field definitions equal to the provider's.
TEST_F(ResultSetTest, OpenAsksForEverythingWithMetadata)
{
    data.open();
    ASSERT_EQ(provider.getRecordsCalls.size(), 1u);
    EXPECT_EQ(provider.getRecordsCalls[0].count, -1);
    EXPECT_EQ(provider.getRecordsCalls[0].options, unsigned { grMetaData });
    EXPECT_TRUE(data.allRowsFetched());
    EXPECT_EQ(data.fieldDefs(), provider.fields);
    EXPECT_THROW(data.fieldByName("MISSING"), EDataSetError);
}

TEST_F(ResultSetTest, BookmarkFollowsItsRowUntilDeleted)
{
    data.setAfterDelete({});
    data.open();
    data.last();
    const std::optional<Bookmark> mark = data.bookmark();
    ASSERT_TRUE(mark);
    data.first();
    // The fixture's rename helper changes row 2 to "Cy"; the bookmark has to keep pointing at that
    // row across the change.
    rename(2, "Cy"); // a new version of the row, merged
    data.first();
    EXPECT_TRUE(data.bookmarkValid(*mark));
    data.gotoBookmark(*mark);
    EXPECT_EQ(data.currentIndex(), 2u);
    EXPECT_EQ(data.displayText(2, 1), "Cy");

    // Deleting the bookmarked row invalidates the bookmark, so going to it throws.
    data.deleteRow();
    EXPECT_FALSE(data.bookmarkValid(*mark));
    EXPECT_THROW(data.gotoBookmark(*mark), EDataSetError);
}

// A bookmark taken before close stays invalid after the set is reopened, even though the same rows
// come back.
TEST_F(ResultSetTest, BookmarksDoNotOutliveTheOpening)
{
    data.open();
    const std::optional<Bookmark> mark = data.bookmark();
    ASSERT_TRUE(mark);
    data.close();
    EXPECT_FALSE(data.bookmarkValid(*mark));
    data.open();
    EXPECT_FALSE(data.bookmarkValid(*mark));
}

} // namespace
} // namespace dravik

namespace dravik {
namespace {

// Every operation that finishes an edit first: a changed row is posted (and
// so applied), an unchanged one cancelled.
struct FinishingCase {
    // Test name used by PrintTo and by the generated case names.
    const char* name;
    void (*operation)(ClientDataSet&);
    // True for Insert and Append, which leave a new row open in insert state rather than returning
    // to browse.
    bool inserts = false; // ends in insert state
};

void PrintTo(const FinishingCase& c, std::ostream* out)
{
    *out << c.name;
}

class EditFinishing : public ResultSetTest, public ::testing::WithParamInterface<FinishingCase> { };

TEST_P(EditFinishing, PostsAChangedRowAndCancelsAnUnchangedOne)
{
    data.open();
    data.next();
    data.edit();
    // The operation runs on Bob's row, which is in edit state but unchanged, so it must cancel
    // rather than post.
    GetParam().operation(data);
    EXPECT_EQ(data.state(), GetParam().inserts ? ClientDataSet::State::insert : ClientDataSet::State::browse);
    EXPECT_EQ(afterPosts, 0) << "an unchanged row is not posted";
    // Ends the insert state that Insert and Append leave behind before the second half starts.
    data.cancel();

    data.first();
    data.next();
    data.edit();
    data.fieldByName("NAME").setText("Bea");
    GetParam().operation(data);
    EXPECT_EQ(afterPosts, 1);
    ASSERT_EQ(provider.applied.size(), 1u);
    // The provider receives the old row and then the modified one, where "=" marks each unchanged
    // column.
    EXPECT_THAT(provider.applied[0], ElementsAre("old|2|Bob|x", "modified|=|Bea|="));
}

// The name generator turns each case's name into its gtest case name.
INSTANTIATE_TEST_SUITE_P(ResultSet, EditFinishing,
    ::testing::Values(FinishingCase { "First", [](ClientDataSet& d) { d.first(); } },
        FinishingCase { "Prior", [](ClientDataSet& d) { d.prior(); } },
        FinishingCase { "Next", [](ClientDataSet& d) { d.next(); } },
        FinishingCase { "Last", [](ClientDataSet& d) { d.last(); } },
        FinishingCase { "MoveByZero", [](ClientDataSet& d) { d.moveBy(0); } },
        FinishingCase { "Insert", [](ClientDataSet& d) { d.insert(); }, true },
        FinishingCase { "Append", [](ClientDataSet& d) { d.append(); }, true },
        FinishingCase { "Refresh", [](ClientDataSet& d) { d.refresh(); } },
        FinishingCase { "Apply", [](ClientDataSet& d) { d.apply(0); } },
        FinishingCase { "GotoBookmark",
            [](ClientDataSet& d) {
                // Takes a bookmark to the row being edited and goes to it, so the cursor does not
                // move but the edit still has to be finished.
                const auto mark = d.bookmark();
                d.gotoBookmark(*mark);
            } }),
    [](const ::testing::TestParamInfo<FinishingCase>& c) { return std::string(c.param.name); });

} // namespace
} // namespace dravik
