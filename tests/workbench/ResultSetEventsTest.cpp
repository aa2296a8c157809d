// What observers of a result set hear of each operation.
#include "CaseName.h"
#include "ResultSetFixture.h"
#include "ResultSetScript.h"
#include "workbench/DefaultOrder.h"

#include <gmock/gmock.h>

namespace dravik {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Logs each notification as one string, in the order the result set sends them.
class EventLog : public DataSetObserver {
public:
    void dataSetOpened() override { add("opened"); }
    void dataSetClosed() override { add("closed"); }
    void recordsReset() override { add("reset"); }
    void recordInserting(std::size_t at) override { add("inserting " + std::to_string(at)); }
    void recordInserted(std::size_t at) override { add("inserted " + std::to_string(at)); }
    void recordRemoving(std::size_t at) override { add("removing " + std::to_string(at)); }
    void recordRemoved(std::size_t at) override { add("removed " + std::to_string(at)); }
    // Moves log both positions, as in "moving 0 2".
    void recordMoving(std::size_t from, std::size_t to) override { add("moving", from, to); }
    void recordMoved(std::size_t from, std::size_t to) override { add("moved", from, to); }
    void currentRecordMoved(std::size_t from, std::size_t to) override { add("current", from, to); }
    void editStateChanged() override { add("edit state"); }
    void fieldChanged(std::size_t field) override { add("field " + std::to_string(field)); }
    void updateRecord() override { add("update"); }

    std::vector<std::string> events;

private:
    void add(std::string event) { events.push_back(std::move(event)); }
    void add(const char* event, std::size_t from, std::size_t to)
    {
        add(std::string(event) + " " + std::to_string(from) + " " + std::to_string(to));
    }
};

// Follows the events on a copy of the rows as shown and of the current
// position, as a grid does: after each operation the copy must equal the
// result set, or an event was missing or wrong. Before a row change the rows
// must still read as the copy has them.
class RowMirror : public DataSetObserver {
public:
    // Keeps a reference only, so the result set must outlive the mirror.
    explicit RowMirror(const ClientDataSet& data)
        : data_(data)
    {
    }

    void dataSetOpened() override { readAll(); }
    void dataSetClosed() override { readAll(); }
    void recordsReset() override { readAll(); }
    void recordInserting(std::size_t) override { expectUnchanged(); }
    // The new row's text is read from the result set at the announced position, after the insert
    // has happened.
    void recordInserted(std::size_t at) override { rows_.insert(rows_.begin() + offset(at), rowText(at)); }
    void recordRemoving(std::size_t) override { expectUnchanged(); }
    void recordRemoved(std::size_t at) override { rows_.erase(rows_.begin() + offset(at)); }
    void recordMoving(std::size_t, std::size_t) override { expectUnchanged(); }
    void recordMoved(std::size_t from, std::size_t to) override
    {
        // The row is copied before the erase; at throws if the announced start is outside the
        // copy.
        const std::string row = rows_.at(from);
        rows_.erase(rows_.begin() + offset(from));
        rows_.insert(rows_.begin() + offset(to), row);
    }
    // A move must start where the mirror last put the current row, which catches a missed or wrong
    // earlier move.
    void currentRecordMoved(std::size_t from, std::size_t to) override
    {
        EXPECT_EQ(from, current_) << "a move from elsewhere than the current position";
        current_ = to;
    }
    // An edit-state change or a field change rereads only the current row, so changes to any other
    // row must come as insert, remove or move events.
    void editStateChanged() override { rereadCurrent(); }
    void fieldChanged(std::size_t) override { rereadCurrent(); }

    void expectInStep() const
    {
        EXPECT_EQ(rows_, shownRows());
        EXPECT_EQ(current_, data_.currentIndex());
    }

private:
    // Converts a position for iterator arithmetic on the copy.
    static std::ptrdiff_t offset(std::size_t position) { return static_cast<std::ptrdiff_t>(position); }

    // A row's text is every field's display text, each followed by "|", so rows compare as one
    // string.
    std::string rowText(std::size_t position) const
    {
        std::string text;
        for (std::size_t f = 0; f < data_.fieldCount(); ++f)
            text += data_.displayText(position, f) + "|";
        return text;
    }
    std::vector<std::string> shownRows() const
    {
        std::vector<std::string> rows;
        for (std::size_t r = 0; r < data_.recordCount(); ++r)
            rows.push_back(rowText(r));
        return rows;
    }
    void readAll()
    {
        rows_ = shownRows();
        current_ = data_.currentIndex();
    }
    void rereadCurrent()
    {
        // A current position past the copy fails the test and returns, rather than indexing out of
        // range.
        ASSERT_LT(current_, rows_.size());
        rows_[current_] = rowText(current_);
    }
    void expectUnchanged() const
    {
        EXPECT_EQ(rows_, shownRows()) << "rows changed before they were announced";
    }

    const ClientDataSet& data_;
    std::vector<std::string> rows_;
    std::size_t current_ = 0;
};

// One operation's case: `before` brings the result set to its starting state unobserved, and only
// `operation` is logged.
struct EventCase {
    const char* name;
    bool ordered; // rows in the default order by NAME
    const char* before; // steps of ResultSetScript, after opening Ann, Bob, Cid (IDs 1-3)
    const char* operation;
    std::vector<std::string> events;
};

class EventTest : public ResultSetTest, public ::testing::WithParamInterface<EventCase> { };

TEST_P(EventTest, ObserversHearWhatHappened)
{
    const EventCase& c = GetParam();
    // An ordered case makes the provider send a default order on field 1, NAME.
    if (c.ordered)
        provider.params = { defaultOrderParam(std::vector<SortField> { { 1, false } }) };
    ResultSetScript script(data);
    data.open();
    script.run(c.before);
    EventLog log;
    RowMirror mirror(data);
    data.addObserver(&log);
    data.addObserver(&mirror);
    // The observers are added after the open and the before steps, so this call hands the mirror
    // the rows and position as they stand.
    mirror.dataSetOpened(); // takes the rows as they are now
    script.run(c.operation);
    EXPECT_THAT(log.events, ElementsAreArray(c.events));
    mirror.expectInStep();
    // Both observers are removed before they go out of scope, while the result set still holds
    // them.
    data.removeObserver(&mirror);
    data.removeObserver(&log);
}

using Events = std::vector<std::string>;
// An insert at the current row announces the row, reports the current row as moved in place from 1
// to 1, then the state change.
const Events kInsertAt1 { "inserting 1", "inserted 1", "current 1 1", "edit state" };
const Events kDropInsertedAt1 { "removing 1", "removed 1", "current 1 1", "edit state" };

// In the ordered cases Ann renamed Zed moves from 0 to 2, and Cid renamed Abe from 2 to 0. In
// NextPostsMovesThenMoves the post moves the row to 1 before the next step takes it to 2.
// PriorOnTheFirstRow reports a move from 0 to 0, while MoveByZero reports none. A refresh resets
// the rows and then reports the current row moving from 0 back to 1.
INSTANTIATE_TEST_SUITE_P(ResultSet, EventTest,
    ::testing::Values(EventCase { "Open", false, "Close", "Open", { "opened" } },
        EventCase { "Close", false, "N", "Close", { "closed" } },
        EventCase { "CloseWhenClosed", false, "Close", "Close", {} },
        EventCase { "First", false, "L", "F", { "current 2 0" } },
        EventCase { "Next", false, "", "N", { "current 0 1" } },
        EventCase { "PriorOnTheFirstRow", false, "", "P", { "current 0 0" } }, // bof set
        EventCase { "Last", false, "", "L", { "current 0 2" } },
        EventCase { "MoveByPastTheEnd", false, "N", "+10", { "current 1 2" } },
        EventCase { "MoveByZero", false, "N", "+0", {} },
        EventCase { "GotoBookmark", false, "L M F", "B", { "current 0 2" } },
        EventCase { "Edit", false, "N", "E", { "edit state" } },
        EventCase { "SetField", false, "N E", "=Bea", { "field 1" } },
        EventCase { "Insert", false, "N", "I", kInsertAt1 },
        EventCase { "Append", false, "N", "A", { "inserting 3", "inserted 3", "current 1 3", "edit state" } },
        EventCase { "EditOnEmptyInserts", false, "D D D", "E",
            { "inserting 0", "inserted 0", "current 0 0", "edit state" } },
        EventCase { "InsertPostsAChangedRowFirst", false, "N E =Bea", "I",
            { "update", "edit state", "inserting 1", "inserted 1", "current 1 1", "edit state" } },
        EventCase { "PostEdit", false, "N E =Bea", "O", { "update", "edit state" } },
        EventCase { "PostInsert", false, "N I #4 =Dan", "O", { "update", "edit state" } },
        EventCase { "PostMovesDown", true, "E =Zed", "O",
            { "update", "edit state", "moving 0 2", "moved 0 2", "current 0 2" } },
        EventCase { "PostMovesUp", true, "L E =Abe", "O",
            { "update", "edit state", "moving 2 0", "moved 2 0", "current 2 0" } },
        EventCase { "PostInPlace", true, "N E =Bea", "O", { "update", "edit state" } },
        EventCase { "PostAppendedRowToItsPlace", true, "A #4 =Bea", "O",
            { "update", "edit state", "moving 3 1", "moved 3 1", "current 3 1" } },
        EventCase { "NextPostsMovesThenMoves", true, "E =Bz", "N",
            { "update", "edit state", "moving 0 1", "moved 0 1", "current 0 1", "current 1 2" } },
        EventCase { "CancelEdit", false, "N E =Bea", "C", { "edit state" } },
        EventCase { "CancelInsert", false, "N I =Dan", "C", kDropInsertedAt1 },
        EventCase {
            "CancelAppend", false, "N A", "C", { "removing 3", "removed 3", "current 3 2", "edit state" } },
        EventCase { "NextDropsAnUnchangedInsert", false, "N I", "N",
            { "update", "removing 1", "removed 1", "current 1 1", "edit state", "current 1 2" } },
        EventCase { "Delete", false, "N", "D", { "removing 1", "removed 1", "current 1 1" } },
        EventCase { "DeleteTheLastRow", false, "L", "D", { "removing 2", "removed 2", "current 2 1" } },
        EventCase { "DeleteTheOnlyRow", false, "D D", "D", { "removing 0", "removed 0", "current 0 0" } },
        EventCase { "DeleteWhileEditing", false, "N E =Bea", "D",
            { "edit state", "removing 1", "removed 1", "current 1 1" } },
        EventCase { "DeleteWhileInserting", false, "N I =Dan", "D", kDropInsertedAt1 },
        // The rows come again from the first; then the position it had.
        EventCase { "Refresh", false, "N", "R", { "reset", "current 0 1" } },
        EventCase { "RefreshPostsFirst", false, "N E =Bea", "R", { "update", "edit state", "reset", "current 0 1" } },
        EventCase { "ApplyShowsNothingNew", false, "N E =Bea", "Y", { "update", "edit state" } }),
    test::CaseName());

// Each hook holds one listener: a second is refused and the first still hears
// its events; cleared, the hook takes a new one.
TEST_F(ResultSetTest, AHookRefusesASecondListenerUntilCleared)
{
    using Set = std::function<void(ClientDataSet&, bool listen)>;
    // Each entry sets one hook to a listener that does nothing, or to an empty one that clears it.
    const std::pair<const char*, Set> hooks[] {
        { "after post",
            [](ClientDataSet& d, bool listen) {
                d.setAfterPost(listen ? [](ClientDataSet&) {} : ClientDataSet::Event());
            } },
        { "after delete",
            [](ClientDataSet& d, bool listen) {
                d.setAfterDelete(listen ? [](ClientDataSet&) {} : ClientDataSet::Event());
            } },
        { "reconcile error",
            [](ClientDataSet& d, bool listen) {
                d.setOnReconcileError(
                    listen ? [](const ReconcileError&) {} : ClientDataSet::ReconcileErrorEvent());
            } },
        { "load progress",
            [](ClientDataSet& d, bool listen) {
                d.setLoadProgress(listen ? [](std::uint32_t) {} : RecordSink::Progress());
            } },
        { "load runner",
            [](ClientDataSet& d, bool listen) {
                d.setLoadRunner(
                    listen ? [](const std::function<void()>& load) { load(); } : ClientDataSet::LoadRunner());
            } },
    };
    for (const auto& [name, set] : hooks) {
        SCOPED_TRACE(name);
        // Each hook is tried on a new result set, free of the listeners the fixture installs.
        ClientDataSet fresh;
        set(fresh, true);
        // A second listener is refused while the first is set.
        EXPECT_THROW(set(fresh, true), std::logic_error);
        set(fresh, false);
        // Once cleared, the hook takes a listener again.
        EXPECT_NO_THROW(set(fresh, true));
    }

    // The fixture's after-post listener is already set, so the new one is refused.
    data.open();
    EXPECT_THROW(
        data.setAfterPost([](ClientDataSet&) { FAIL() << "the second listener ran"; }), std::logic_error);
    rename(1, "Bea");
    // Only the fixture's listener ran for the post, counting one.
    EXPECT_EQ(afterPosts, 1);
}

TEST_F(ResultSetTest, ObserversHearEveryChange)
{
    EventLog log;
    data.addObserver(&log);
    // Clears the fixture's listener, so the post runs without an apply.
    data.setAfterPost({});
    data.open();
    data.next();
    data.edit();
    data.fieldByName("NAME").setText("Bea");
    data.post();
    data.close();
    // The observer leaves before the second open, so the list ends at "closed".
    data.removeObserver(&log);
    data.open();
    EXPECT_THAT(log.events,
        ElementsAre("opened", "current 0 1", "edit state", "field 1", "update", "edit state", "closed"));
}

// Removes itself, or another observer, when told of a move.
class Leaver : public DataSetObserver {
public:
    Leaver(ClientDataSet& data, DataSetObserver* leaving)
        : data_(data)
        , leaving_(leaving)
    {
    }
    // Removes itself, or the given observer, while it is being notified.
    void currentRecordMoved(std::size_t, std::size_t) override
    {
        ++moves;
        data_.removeObserver(leaving_ ? leaving_ : this);
    }
    int moves = 0;

private:
    ClientDataSet& data_;
    DataSetObserver* leaving_;
};

// The first leaver removes itself during the first move, yet the next observer still hears that
// move.
TEST_F(ResultSetTest, AnObserverLeavingWhileNotifiedCostsNoOtherOneTheEvent)
{
    data.open();
    Leaver first(data, nullptr);
    EventLog next;
    data.addObserver(&first);
    data.addObserver(&next);
    data.next();
    EXPECT_EQ(first.moves, 1);
    EXPECT_THAT(next.events, ElementsAre("current 0 1"));
    data.next();
    // After it left, the second move does not reach it.
    EXPECT_EQ(first.moves, 1) << "gone";

    EventLog removed;
    Leaver remover(data, &removed);
    data.addObserver(&remover);
    data.addObserver(&removed);
    // The remover comes before `removed` in the list and takes it out during this move, so
    // `removed` never runs.
    data.first();
    EXPECT_EQ(remover.moves, 1);
    EXPECT_TRUE(removed.events.empty()) << "removed before its turn, so never called";
    // `first` already removed itself; the remaining observers are removed before they go out of
    // scope.
    data.removeObserver(&remover);
    data.removeObserver(&next);
}

} // namespace
} // namespace dravik
