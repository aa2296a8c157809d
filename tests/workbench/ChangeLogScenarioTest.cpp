/*
 * Scenario tests of a client data set's change log, using the ResultSetTest fixture and its
 * in-memory provider. The tests cover how posts, cancels, inserts and deletes become update
 * packets. They also cover how failed, raised or partly skipped applies keep changes pending and
 * carry them into later packets, and how refresh, close and a provider-supplied default order
 * affect the rows. Each packet in provider.applied reads as lines of kind|ID|NAME|NOTE. In a
 * modified line, "=" marks a value left unassigned, and null marks a missing value.
 */
#include "ResultSetFixture.h"
#include "workbench/DataSetError.h"

#include <gmock/gmock.h>

namespace dravik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(ResultSetTest, EditThenMovePostsAppliesAndMerges)
{
    data.open();
    data.edit();
    data.fieldByName("NAME").setText("Abe");
    // Moving off an edited row posts it, and the fixture's after-post handling applies it, so one
    // packet holds the old row and the modified values.
    data.next();

    EXPECT_EQ(afterPosts, 1);
    ASSERT_EQ(provider.applied.size(), 1u);
    EXPECT_THAT(provider.applied[0], ElementsAre("old|1|Ann|null", "modified|=|Abe|="));
    // A successful apply merges the change, which leaves the log empty.
    EXPECT_EQ(data.changeCount(), 0u);
    EXPECT_TRUE(data.changeLog().empty());
    EXPECT_EQ(data.currentIndex(), 1u);
    EXPECT_THAT(names(), ElementsAre("Abe", "Bob", "Cid"));
}

TEST_F(ResultSetTest, CancelledEditThenMoveWritesNothing)
{
    data.open();
    data.edit();
    data.fieldByName("NAME").setText("Abe");
    data.cancel();
    // Cancelling before the move discards the edit, so the move has nothing to post.
    data.next();

    EXPECT_EQ(afterPosts, 0);
    EXPECT_THAT(provider.applied, IsEmpty());
    EXPECT_THAT(names(), ElementsAre("Ann", "Bob", "Cid"));
}

TEST_F(ResultSetTest, UnchangedInsertedRowDisappearsOnMove)
{
    data.open();
    data.next();
    // The inserted row goes before Bob and becomes current at index 1.
    data.insert();
    EXPECT_EQ(data.recordCount(), 4u);
    EXPECT_EQ(data.currentIndex(), 1u);
    // Leaving a blank inserted row drops it without posting anything.
    data.next();

    EXPECT_EQ(data.recordCount(), 3u);
    EXPECT_EQ(data.state(), ClientDataSet::State::browse);
    EXPECT_TRUE(data.changeLog().empty());
    EXPECT_THAT(provider.applied, IsEmpty());
    EXPECT_THAT(names(), ElementsAre("Ann", "Bob", "Cid"));
}

TEST_F(ResultSetTest, FailedApplyKeepsChangesAndRefusesRefresh)
{
    provider.answer = MemoryProvider::Answer::fail;
    data.open();
    rename(0, "Abe");

    EXPECT_EQ(data.changeCount(), 1u);
    EXPECT_THAT(names(), ElementsAre("Abe", "Bob", "Cid"));
    // The message is checked, then the error is thrown again so that EXPECT_THROW still sees its
    // type.
    EXPECT_THROW(
        {
            try {
                data.refresh();
            } catch (const EDataSetError& e) {
                EXPECT_STREQ(e.what(), "Must apply updates before refreshing data");
                throw;
            }
        },
        EDataSetError);
    // The refusal comes before the provider is asked again: only the open's fetch is recorded.
    EXPECT_EQ(provider.getRecordsCalls.size(), 1u);
    EXPECT_THAT(names(), ElementsAre("Abe", "Bob", "Cid"));
}

TEST_F(ResultSetTest, ChangeAfterFailedApplySendsBothInOrderOfFirstChange)
{
    provider.answer = MemoryProvider::Answer::fail;
    data.open();
    rename(1, "Bea");
    rename(0, "Abe");

    ASSERT_EQ(provider.applied.size(), 2u);
    // The second packet sends Bob's failed change again, ahead of Ann's, in the order the changes
    // were first made.
    EXPECT_THAT(provider.applied[1],
        ElementsAre("old|2|Bob|x", "modified|=|Bea|=", "old|1|Ann|null", "modified|=|Abe|="));
    EXPECT_EQ(data.changeCount(), 2u);

    provider.answer = MemoryProvider::Answer::write;
    rename(2, "Cal");
    // With writing allowed, the third packet carries all three modifications, two lines each.
    EXPECT_EQ(provider.applied.back().size(), 6u);
    EXPECT_EQ(data.changeCount(), 0u);
}

TEST_F(ResultSetTest, SecondChangeOfFailedRowGivesOneUpdateFromFetchedValues)
{
    provider.answer = MemoryProvider::Answer::fail;
    data.open();
    rename(1, "Bea");
    data.edit();
    // NAME set back to its fetched value counts as unchanged; only NOTE differs.
    data.fieldByName("NAME").setText("Bob");
    data.fieldByName("NOTE").setBytes("y");
    data.post();

    // The row gives one update built from the fetched values, not two stacked updates.
    EXPECT_THAT(provider.applied.back(), ElementsAre("old|2|Bob|x", "modified|=|=|y"));
    EXPECT_EQ(data.changeCount(), 1u);
    const DeltaPacket delta = data.Delta();
    EXPECT_TRUE(delta.newValue(1, 1).isUnassigned());
    EXPECT_EQ(delta.oldValue(1, 2).asBytes(), "x");
    EXPECT_EQ(delta.newValue(1, 2).asBytes(), "y");
}

TEST_F(ResultSetTest, UndoingAFailedChangeLeavesNothingPending)
{
    provider.answer = MemoryProvider::Answer::fail;
    data.open();
    rename(0, "Abe");
    // Renaming back cancels the pending change; the log keeps both entries, yet nothing is pending
    // and no packet is sent.
    rename(0, "Ann");

    EXPECT_EQ(data.changeCount(), 0u);
    EXPECT_EQ(provider.applied.size(), 1u); // the second post sent nothing
    EXPECT_EQ(data.changeLog().entries().size(), 2u);
    // Refresh is allowed because no change is pending, and it clears the log.
    EXPECT_NO_THROW(data.refresh());
    EXPECT_TRUE(data.changeLog().empty());
}

TEST_F(ResultSetTest, FailedInsertThenDeletedSendsNothing)
{
    provider.answer = MemoryProvider::Answer::fail;
    data.open();
    data.append();
    data.fieldByName("ID").setInt64(4);
    data.fieldByName("NAME").setText("Dan");
    data.post();
    ASSERT_THAT(provider.applied.back(), ElementsAre("inserted|4|Dan|null"));

    // Deleting an insert that was never applied cancels it, with no packet sent.
    data.deleteRow();
    EXPECT_EQ(afterDeletes, 1);
    EXPECT_EQ(provider.applied.size(), 1u);
    EXPECT_EQ(data.changeCount(), 0u);
    EXPECT_THAT(names(), ElementsAre("Ann", "Bob", "Cid"));
}

TEST_F(ResultSetTest, FailedChangeThenDeleteSendsOneDeletionWithFetchedValues)
{
    provider.answer = MemoryProvider::Answer::fail;
    data.open();
    rename(1, "Bea");
    // Deleting a row with a failed change leaves one deletion built from the fetched values Bob|x.
    data.deleteRow();

    EXPECT_THAT(provider.applied.back(), ElementsAre("deleted|2|Bob|x"));
    EXPECT_EQ(data.changeCount(), 1u);
    EXPECT_THAT(names(), ElementsAre("Ann", "Cid"));

    provider.answer = MemoryProvider::Answer::write;
    // The next successful apply carries the pending deletion ahead of the new change.
    rename(0, "Abe");
    EXPECT_THAT(
        provider.applied.back(), ElementsAre("deleted|2|Bob|x", "old|1|Ann|null", "modified|=|Abe|="));
    EXPECT_EQ(data.changeCount(), 0u);
}

TEST_F(ResultSetTest, ErrorRaisedByApplyReachesThePosterAndKeepsTheChange)
{
    provider.answer = MemoryProvider::Answer::raise;
    data.open();
    data.edit();
    data.fieldByName("NAME").setText("Abe");
    // The provider's exception passes through next(), so the move never happens and the change
    // stays in the log.
    EXPECT_THROW(data.next(), std::runtime_error);

    EXPECT_EQ(data.state(), ClientDataSet::State::browse);
    EXPECT_EQ(data.currentIndex(), 0u); // the move did not happen
    EXPECT_EQ(data.changeCount(), 1u);
}

TEST_F(ResultSetTest, SkippedErrorsMergeTheOtherChanges)
{
    // Without the after-post apply, both renames stay pending until apply is called here.
    data.setAfterPost({});
    data.open();
    rename(0, "Abe");
    rename(1, "Bea");
    provider.answer = MemoryProvider::Answer::skipFirst;

    EXPECT_EQ(data.apply(1), 1);
    EXPECT_EQ(data.changeCount(), 1u);
    // With skipFirst, Ann's change stays in Delta while Bob's is merged.
    EXPECT_THAT(describeDelta(data.Delta()), ElementsAre("old|1|Ann|null", "modified|=|Abe|="));
}

TEST_F(ResultSetTest, CloseDropsPendingChangesAndResetsTheProvider)
{
    provider.answer = MemoryProvider::Answer::fail;
    data.open();
    rename(0, "Abe");
    // Close drops the pending change without sending it and asks the provider once more, with
    // count 0 and grReset.
    data.close();

    EXPECT_FALSE(data.active());
    EXPECT_EQ(data.changeCount(), 0u);
    EXPECT_EQ(provider.applied.size(), 1u);
    ASSERT_EQ(provider.getRecordsCalls.size(), 2u);
    EXPECT_EQ(provider.getRecordsCalls[1].count, 0);
    EXPECT_EQ(provider.getRecordsCalls[1].options, unsigned { grReset });

    provider.answer = MemoryProvider::Answer::write;
    // Reopening reads the provider's rows, so "Abe" is gone.
    data.open();
    EXPECT_THAT(names(), ElementsAre("Ann", "Bob", "Cid"));
}

TEST_F(ResultSetTest, PostedRowTakesItsPlaceInTheDefaultOrder)
{
    provider.rows = { { "1", "B", std::nullopt }, { "2", "A", std::nullopt }, { "3", "C", std::nullopt },
        { "4", std::nullopt, std::nullopt } };
    // Sorts by field 1, NAME, ascending; the row with a null name comes first and shows as "".
    const SortField byName[] = { { 1, false } };
    // The second parameter is kept as it is and must come back from data.params() unchanged.
    provider.params = { defaultOrderParam(byName), KeptParam { "LCID", 0x00010004, std::string(4, '\0') } };
    data.open();
    ASSERT_THAT(names(), ElementsAre("", "A", "B", "C"));

    // Renaming A (ID 2) to Z moves it to the end, and the current row follows it to index 3.
    rename(1, "Z");
    EXPECT_THAT(names(), ElementsAre("", "B", "C", "Z"));
    EXPECT_EQ(data.currentIndex(), 3u);
    EXPECT_EQ(data.fieldByName("ID").asInt64(), 2);

    data.first();
    data.insert();
    data.fieldByName("ID").setInt64(5);
    data.fieldByName("NAME").setText("Bz");
    // The posted row takes its sorted place between B and C and stays current at index 2.
    data.post();
    EXPECT_THAT(names(), ElementsAre("", "B", "Bz", "C", "Z"));
    EXPECT_EQ(data.currentIndex(), 2u);
    EXPECT_EQ(data.params(), provider.params);
}

TEST_F(ResultSetTest, DescendingDefaultOrderPutsNullsLast)
{
    provider.rows
        = { { "1", "B", std::nullopt }, { "2", std::nullopt, std::nullopt }, { "3", "C", std::nullopt } };
    // Descending order puts the null NAME last.
    const SortField byNameDescending[] = { { 1, true } };
    provider.params = { defaultOrderParam(byNameDescending) };
    data.open();
    EXPECT_THAT(names(), ElementsAre("C", "B", ""));
    EXPECT_EQ(data.defaultOrder(), std::vector<SortField>({ { 1, true } }));
}

// Whichever pair of rows arrives out of the default order, the first or the
// last, the rows end up in it; after a refresh too.
TEST_F(ResultSetTest, RowsArrivingOutOfTheDefaultOrderAreSortedAlsoOnRefresh)
{
    const SortField byName[] = { { 1, false } };
    // In order, last pair swapped, first pair swapped, and reversed.
    const std::vector<std::vector<const char*>> arrivals
        = { { "A", "B", "C" }, { "A", "C", "B" }, { "B", "A", "C" }, { "C", "B", "A" } };
    for (const auto& arrival : arrivals) {
        SCOPED_TRACE(std::string(arrival[0]) + arrival[1] + arrival[2]);
        provider.rows.clear();
        for (const char* name : arrival)
            provider.rows.push_back({ std::to_string(provider.rows.size() + 1), name, std::nullopt });
        provider.params = { defaultOrderParam(byName) };
        // Closing before each open makes every arrival a fresh read.
        data.close();
        data.open();
        EXPECT_THAT(names(), ElementsAre("A", "B", "C"));
        // Swapping the first and last rows gives a different out-of-order arrival for the refresh.
        std::swap(provider.rows.front(), provider.rows.back());
        data.refresh();
        EXPECT_THAT(names(), ElementsAre("A", "B", "C")) << "refreshed";
    }
}

TEST_F(ResultSetTest, RefreshReadsRowsAgainAndKeepsThePosition)
{
    data.open();
    data.last();
    provider.rows.push_back({ "4", "Dan", std::nullopt });
    // Changes made on the provider's side appear only after the refresh.
    provider.rows[2][1] = "Cy";
    data.refresh();

    EXPECT_THAT(names(), ElementsAre("Ann", "Bob", "Cy", "Dan"));
    // The position stays at index 2, the row that was last before two new rows were read.
    EXPECT_EQ(data.currentIndex(), 2u);
    EXPECT_EQ(provider.getRecordsCalls.back().options, unsigned { grReset });
    // Refresh asks again from the start for all rows: grReset and a count of -1.
    EXPECT_EQ(provider.getRecordsCalls.back().count, -1);
}

TEST_F(ResultSetTest, RefreshPostsAChangedRowFirst)
{
    data.open();
    data.edit();
    data.fieldByName("NAME").setText("Abe");
    data.refresh();

    // The pending edit is sent before the rows are read again.
    EXPECT_EQ(provider.applied.size(), 1u);
    EXPECT_THAT(names(), ElementsAre("Ann", "Bob", "Cid")); // as the provider has them
}

} // namespace
} // namespace dravik
