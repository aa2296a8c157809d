// A result set that grows while its rows arrive on a load thread, and what a
// load that stops early leaves.
#include "ResultSetFixture.h"
#include "workbench/DataSetError.h"
#include "workbench/DefaultOrder.h"
#include "workbench/StoreLimit.h"

#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace dravik {
namespace {

using ::testing::ElementsAre;

// Rows ID 0..n-1 (or the ids given) with NAME "row <id>"; it can stop halfway
// until the test lets it go on, and fail after a number of rows.
class GatedProvider : public IProvider {
public:
    // Sent in this order, each as one row.
    std::vector<int> ids;
    bool ordered = false; // sends DEFAULT_ORDER on ID
    std::uint32_t pauseAfter = 0; // rows filled before it waits; 0: never
    std::uint32_t failAfter = 0; // rows filled before it throws; 0: never
    // Spaces appended to each NAME, so a test can set how large the rows grow.
    std::size_t textBytes = 8;

    void AS_GetRecords(int count, int& recsOut, unsigned options, const std::string&,
        std::span<const ProviderParam>, RecordSink* sink) override
    {
        recsOut = 0;
        if (count == 0)
            return;
        if (options & grMetaData) {
            sink->setFields(
                { fieldDef("ID", FieldType::ftInteger, 0, true), fieldDef("NAME", FieldType::ftMemo) });
            if (ordered)
                sink->addParam(defaultOrderParam(std::vector<SortField> { { 0, false } }));
        }
        for (const int id : ids) {
            // Checked before the row is appended, so exactly failAfter rows are filled before the
            // throw; failAfter 1500 leaves 1500 rows.
            if (failAfter != 0 && static_cast<std::uint32_t>(recsOut) == failAfter)
                throw std::runtime_error("connection shut down");
            RecordWriter row = sink->appendRow();
            row.setInt64(0, id);
            row.setBytes(1, "row " + std::to_string(id) + std::string(textBytes, ' '));
            // Each row is reported filled before any pause, so a pause after n rows has n filled
            // rows.
            sink->rowFilled();
            // The pause happens on the load thread, after pauseAfter rows have been counted.
            if (static_cast<std::uint32_t>(++recsOut) == pauseAfter)
                waitForGo();
        }
    }

    // Logs each delta as describeDelta lines and always reports success.
    std::optional<ErrorsPacket> AS_ApplyUpdates(const DeltaPacket& delta, int, int& errorCount) override
    {
        applied.push_back(describeDelta(delta));
        errorCount = 0;
        return std::nullopt;
    }

    // Blocks the caller until the load thread has reached its pause.
    void waitUntilPaused()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return paused_; });
    }

    // As new: no pause, no failure, short texts.
    void rearm(std::vector<int> rows)
    {
        ids = std::move(rows);
        ordered = false;
        pauseAfter = failAfter = 0;
        textBytes = 8;
        paused_ = go_ = false;
    }

    // Lets the paused load thread go on.
    void go()
    {
        const std::lock_guard lock(mutex_);
        go_ = true;
        changed_.notify_all();
    }

    std::vector<std::vector<std::string>> applied;

private:
    // Marks the pause and wakes waitUntilPaused, then holds the load thread until go is called.
    void waitForGo()
    {
        std::unique_lock lock(mutex_);
        paused_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return go_; });
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool paused_ = false;
    bool go_ = false;
};

class Events : public DataSetObserver {
public:
    void dataSetOpened() override { add("opened"); }
    void recordsReset() override { add("reset"); }
    // Both bounds are row positions, the last one included.
    void recordsAppending(std::size_t first, std::size_t last) override
    {
        add("appending " + std::to_string(first) + "-" + std::to_string(last));
    }
    void recordsAppended(std::size_t first, std::size_t last) override
    {
        add("appended " + std::to_string(first) + "-" + std::to_string(last));
    }
    void loadingChanged() override { add("loading"); }
    void recordsReordered() override { add("reordered"); }
    // Moves to the same position are not logged, so the lists hold only real moves.
    void currentRecordMoved(std::size_t from, std::size_t to) override
    {
        if (from != to)
            add("current " + std::to_string(from) + "-" + std::to_string(to));
    }

    std::vector<std::string> events;

private:
    void add(std::string event) { events.push_back(std::move(event)); }
};

class ResultSetLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.setProvider(&provider);
        data.addObserver(&events);
        data.setRowsArrived([this] { ++arrivals; });
        // As the window runs it: the load on its own thread; meanwhile this
        // thread takes the rows that arrived, once the provider waits.
        data.setLoadRunner([this](const std::function<void()>& load) {
            std::exception_ptr failure;
            std::jthread loader([&] {
                try {
                    load();
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            if (provider.pauseAfter != 0) {
                provider.waitUntilPaused();
                // Makes the rows read so far visible to this thread while the load waits.
                data.takeArrivedRows();
                if (whilePaused)
                    whilePaused();
                provider.go();
            }
            loader.join();
            if (failure)
                std::rethrow_exception(failure);
        });
    }

    void TearDown() override { data.removeObserver(&events); }

    static std::vector<int> upTo(int count)
    {
        std::vector<int> ids(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            ids[static_cast<std::size_t>(i)] = i;
        return ids;
    }

    // The ID of the row at a position, read from field 0.
    int idAt(std::size_t position) const { return static_cast<int>(data.recordAt(position).asInt64(0)); }

    GatedProvider provider;
    ClientDataSet data;
    Events events;
    std::atomic<int> arrivals { 0 };
    std::function<void()> whilePaused;
};

TEST_F(ResultSetLoadTest, RowsReadSoFarCanBeReadAndMovedThroughButNotChanged)
{
    provider.ids = upTo(3000);
    // Pausing one row past two batches makes the first test see exactly two whole batches: 2 × 512
    // = 1024 rows.
    provider.pauseAfter = 2 * RecordSink::kBatchRows + 1;
    whilePaused = [&] {
        EXPECT_GT(arrivals.load(), 0) << "the load told it had rows";
        EXPECT_TRUE(data.active());
        EXPECT_TRUE(data.loading());
        ASSERT_EQ(data.recordCount(), 2 * RecordSink::kBatchRows)
            << "whole batches, the row being read not yet";
        EXPECT_EQ(data.recordAt(0).asBytes(1), "row 0        ");
        data.last();
        // The last of the rows taken so far is ID 1023, not 2999.
        EXPECT_EQ(idAt(data.currentIndex()), 1023);
        data.prior();
        EXPECT_EQ(data.currentIndex(), 1022u);
        // While loading, every change and every step that would drop or reload rows is refused,
        // and the row count stays the same.
        EXPECT_THROW(data.edit(), EDataSetError);
        EXPECT_THROW(data.append(), EDataSetError);
        EXPECT_THROW(data.deleteRow(), EDataSetError);
        EXPECT_THROW(data.refresh(), EDataSetError);
        EXPECT_THROW(data.close(), EDataSetError);
        EXPECT_THROW(data.apply(0), EDataSetError);
        EXPECT_EQ(data.recordCount(), 1024u) << "nothing changed";
    };
    data.open();
    EXPECT_FALSE(data.loading());
    EXPECT_FALSE(data.partial());
    EXPECT_TRUE(data.allRowsFetched());
    ASSERT_EQ(data.recordCount(), 3000u);
    // The position the user moved to during the load stays current after the rest of the rows
    // arrive.
    EXPECT_EQ(data.currentIndex(), 1022u) << "the row the user went to stays current";
    for (const std::size_t row : { 0u, 1023u, 1024u, 2999u })
        EXPECT_EQ(idAt(row), static_cast<int>(row));
    // The rows after the pause arrive in one append, 1024 to 2999; "loading" marks both the start
    // and the end.
    EXPECT_THAT(events.events,
        ElementsAre("loading", "opened", "current 0-1023", "current 1023-1022", "appending 1024-2999",
            "appended 1024-2999", "loading"));
    data.edit();
    data.fieldByName("NAME").setText("changed");
    data.post();
    EXPECT_EQ(data.changeCount(), 1u) << "changes work again once loaded";
}

// Stopped by the user (a silent abort from the progress report), by the
// server, or by the store's limit: the rows read stay, marked partial, and can
// be changed and written back as any result.
TEST_F(ResultSetLoadTest, ALoadThatStopsEarlyKeepsTheRowsReadAsAPartialResult)
{
    // Derives from SilentAbort, so stopping from the progress report leaves an empty stop reason.
    struct Cancelled : SilentAbort { };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string reason;
    };
    const Case cases[] = {
        { "cancelled",
            [&] {
                data.setLoadProgress([](std::uint32_t rows) {
                    if (rows >= 2 * RecordSink::kBatchRows)
                        throw Cancelled();
                });
            },
            "" },
        { "server", [&] { provider.failAfter = 1500; }, "connection shut down" },
        { "memory",
            [&] {
                provider.textBytes = 2000;
                // 6 << 20 is 6291456 bytes. With about 2000 bytes of NAME per row, the 20000 rows
                // would need some 40 MB, so the load stops after roughly 3000 rows.
                data.setStoreLimit(6u << 20);
            },
            "The result set reached its memory limit of 6 MB" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts closed, with the progress report and limit of the previous case cleared
        // and the provider rearmed.
        data.close();
        data.setLoadProgress({});
        data.setStoreLimit(0);
        provider.rearm(upTo(20000));
        c.arrange();
        data.open();
        ASSERT_TRUE(data.active());
        EXPECT_FALSE(data.loading());
        EXPECT_TRUE(data.partial());
        EXPECT_FALSE(data.allRowsFetched());
        EXPECT_EQ(data.stopReason(), c.reason);
        const std::size_t rows = data.recordCount();
        EXPECT_GT(rows, 1000u);
        EXPECT_LT(rows, 20000u);
        // The server case stops exactly after its 1500 rows, as failAfter sets.
        if (std::string(c.name) == "server") {
            EXPECT_EQ(rows, 1500u) << "every row read before the failure";
        }
        if (std::string(c.name) == "memory") {
            EXPECT_LE(data.store()->allocatedBytes(), 6u << 20);
        }
        // The last row kept is whole and in place: its ID is its position.
        EXPECT_EQ(idAt(rows - 1), static_cast<int>(rows - 1));

        data.last();
        data.edit();
        data.fieldByName("NAME").setText("kept");
        data.post();
        EXPECT_EQ(data.apply(0), 0);
        ASSERT_FALSE(provider.applied.empty());
        // The delta shows ID as unchanged ("=") and NAME as the new text, so the partial result
        // writes back like any other.
        EXPECT_EQ(provider.applied.back().back(), "modified|=|kept") << "the last row read, written back";
        EXPECT_EQ(data.recordCount(), rows);
    }
}

// Refresh loads into fields the result set already has: the limit holds there too.
TEST_F(ResultSetLoadTest, ARefreshStopsAtTheMemoryLimitAsAnOpenDoes)
{
    // The first load has only 1000 short rows, well under any limit, so only the refresh can reach
    // the 6 MB limit.
    provider.rearm(upTo(1000));
    data.open();
    ASSERT_FALSE(data.partial());
    provider.rearm(upTo(20000));
    provider.textBytes = 2000;
    data.setStoreLimit(6u << 20);
    data.refresh();
    EXPECT_TRUE(data.partial());
    EXPECT_EQ(data.stopReason(), "The result set reached its memory limit of 6 MB");
    EXPECT_LE(data.store()->allocatedBytes(), 6u << 20);
    EXPECT_GT(data.recordCount(), 1000u);
}

TEST_F(ResultSetLoadTest, ALoadThatFailsBeforeItsFieldsLeavesTheResultSetClosed)
{
    // Throws before it sends any fields.
    struct NoFields : IProvider {
        void AS_GetRecords(
            int, int&, unsigned, const std::string&, std::span<const ProviderParam>, RecordSink*) override
        {
            throw std::runtime_error("Dynamic SQL Error");
        }
        std::optional<ErrorsPacket> AS_ApplyUpdates(const DeltaPacket&, int, int&) override { return {}; }
    } failing;
    data.setProvider(&failing);
    // The open passes the provider's error on and leaves nothing open, loading or partial.
    EXPECT_THROW(data.open(), std::runtime_error);
    EXPECT_FALSE(data.active());
    EXPECT_FALSE(data.loading());
    EXPECT_FALSE(data.partial());
}

// Rows that arrive in the default order show in place: the load's end resets
// nothing. Rows that do not are sorted once at the end, the current row kept.
TEST_F(ResultSetLoadTest, TheDefaultOrderIsTakenOnceAtTheEndOnlyWhenTheRowsNeedIt)
{
    // The IDs arrive already in the default order, so the end of the load sends no "reordered".
    provider.ordered = true;
    provider.ids = upTo(3000);
    provider.pauseAfter = RecordSink::kBatchRows + 1;
    data.open();
    EXPECT_THAT(events.events,
        ElementsAre("loading", "opened", "appending 512-2999", "appended 512-2999", "loading"));

    data.close();
    events.events.clear();
    provider.rearm(upTo(3000));
    provider.ordered = true;
    // With the first and last IDs swapped, the rows no longer arrive in order, so they are sorted
    // once at the end.
    std::swap(provider.ids[0], provider.ids[2999]); // 2999 first, 0 last
    provider.pauseAfter = RecordSink::kBatchRows + 1;
    // At the pause the rows still stand in arrival order, and the first row, ID 2999, becomes
    // current.
    whilePaused = [&] {
        EXPECT_EQ(idAt(0), 2999) << "in arrival order while loading";
        data.first();
    };
    data.open();
    // Sorting puts ID 2999 at position 2999, and the current row follows it there.
    EXPECT_THAT(events.events,
        ElementsAre("loading", "opened", "appending 512-2999", "appended 512-2999", "reordered",
            "current 0-2999", "loading"));
    for (std::size_t row = 0; row < 3000; ++row)
        ASSERT_EQ(idAt(row), static_cast<int>(row)) << row;
    EXPECT_EQ(idAt(data.currentIndex()), 2999) << "the same row current";
}

// Rows taken in steps keep every row, and the loaded result keeps little
// room unused: the row order grows in small steps, the values' last chunk
// holds only their bytes.
TEST_F(ResultSetLoadTest, ALoadedResultKeepsEveryRowAndLittleUnusedRoom)
{
    const std::uint32_t count = 13000;
    provider.ids = upTo(static_cast<int>(count));
    // At the pause 12000 rows are filled. The rest arrive at the end, so the rows come in two
    // steps.
    provider.pauseAfter = 12000;
    data.open();
    ASSERT_EQ(data.recordCount(), count);
    for (std::size_t row = 0; row < count; ++row)
        ASSERT_EQ(idAt(row), static_cast<int>(row)) << row;
    // The row order's capacity may exceed 13000 by at most a quarter, 3250.
    EXPECT_LE(data.rowOrder().capacity(), count + count / 4);
    std::size_t valueBytes = 0;
    for (const int id : provider.ids)
        valueBytes += 1 + ("row " + std::to_string(id)).size() + provider.textBytes;
    EXPECT_EQ(data.store()->arena().allocatedBytes(), valueBytes);
}

// A refresh loads as an open does; it ends on the row it started from.
TEST_F(ResultSetLoadTest, ARefreshLoadsTheRowsAgainAndKeepsThePosition)
{
    provider.ids = upTo(2000);
    data.open();
    // Moves from row 0 to row 1500.
    data.moveBy(1500);
    events.events.clear();
    provider.pauseAfter = RecordSink::kBatchRows + 1;
    // During the refresh only the first batch, 512 rows, is visible.
    whilePaused = [&] { EXPECT_EQ(data.recordCount(), 512u); };
    data.refresh();
    // The refresh resets the rows and starts again from row 0, then moves back to 1500 once all
    // rows are in.
    EXPECT_THAT(events.events,
        ElementsAre(
            "loading", "reset", "appending 512-1999", "appended 512-1999", "loading", "current 0-1500"));
    EXPECT_EQ(data.recordCount(), 2000u);
    EXPECT_EQ(data.currentIndex(), 1500u);
}

} // namespace
} // namespace dravik
