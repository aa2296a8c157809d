/*
 * Holds the result set. Rows sit in a RowStore, rows_ maps positions to physical rows, and
 * current_ with bof_ and eof_ marks the current row. A change log and a successor map link
 * replaced versions to newer ones. A load pulls rows from the provider through a RecordSink. The
 * arrived batches are then taken over, and the first batch rebuilds the fields and store.
 * Observers hear of opening, appends, reorders, loading and moves. Moves require an open set,
 * finish any edit, then end in moveTo. Bookmarks carry the generation and physical row, resolved
 * through successors.
 */
#include "workbench/ClientDataSet.h"

#include "workbench/DataSetError.h"
#include "workbench/DisplayText.h"
#include "workbench/UniqueFieldName.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace dravik {

void ClientDataSet::addObserver(DataSetObserver* observer)
{
    observers_.push_back(observer);
}

void ClientDataSet::removeObserver(DataSetObserver* observer)
{
    // Every registration of that observer is removed.
    std::erase(observers_, observer);
}

IProvider& ClientDataSet::requireProvider() const
{
    if (!provider_)
        throw EDataSetError("No provider for the result set");
    return *provider_;
}

void ClientDataSet::requireActive() const
{
    if (!active())
        throw EDataSetError("Cannot perform this operation on a closed dataset");
}

void ClientDataSet::requireChangeable() const
{
    requireActive();
    // Beyond being open, the set refuses changes while a load is running.
    if (loading_)
        throw EDataSetError("The rows are still loading");
}

void ClientDataSet::open()
{
    // Calling open again while active or while loading has no effect.
    if (active() || loading_)
        return;
    RecordSink sink;
    // opening_ makes the first batch announce dataSetOpened rather than recordsReset.
    opening_ = true;
    load(sink, grMetaData);
}

void ClientDataSet::load(RecordSink& sink, unsigned options)
{
    // The hand-over lives on this stack frame; handOver_ points to it only until load returns.
    RowHandOver handOver(rowsArrived_);
    sink.setProgress(loadProgress_);
    sink.setHandOver(&handOver);
    sink.setByteLimit(storeLimit_);
    handOver_ = &handOver;
    rowsBegan_ = false;
    partial_ = false;
    stopReason_.clear();
    setLoading(true);
    std::exception_ptr failure;
    try {
        runLoad(sink, options);
    } catch (...) {
        failure = std::current_exception();
    }
    takeArrivedRows();
    handOver_ = nullptr;
    // After rows began, a failure leaves a partial set with its reason recorded and is not
    // rethrown.
    if (failure && rowsBegan_)
        stoppedBy(failure);
    setLoading(false);
    // A failure before any rows arrived is rethrown, after loading has been switched off.
    if (failure && !rowsBegan_)
        std::rethrow_exception(failure);
}

// The whole delivery runs where the load runner puts it, the end of the rows
// included: a sort they may need costs that thread, not this one.
void ClientDataSet::runLoad(RecordSink& sink, unsigned options)
{
    IProvider& provider = requireProvider();
    int recsOut = 0;
    const auto load = [&] {
        try {
            provider.AS_GetRecords(-1, recsOut, options, {}, {}, &sink);
        } catch (...) {
            try {
                // On the provider's failure the sink is told the rows ended unsuccessfully. A
                // failure there is swallowed so the provider's exception is the one rethrown.
                sink.endOfRows(false);
            } catch (...) {
                // the delivery's own failure is the one to report
            }
            throw;
        }
        sink.endOfRows(true);
    };
    // A load runner, when set, decides where the delivery runs; otherwise it runs inline on this
    // thread.
    if (loadRunner_)
        loadRunner_(load);
    else
        load();
    // Only a recsOut the provider left at -1 marks the rows as not all fetched.
    allRowsFetched_ = recsOut != -1;
}

void ClientDataSet::takeArrivedRows()
{
    // Outside a load there is no hand-over, so there is nothing to take.
    if (!handOver_)
        return;
    std::vector<LoadBatch> batches = handOver_->takeAll();
    if (batches.empty())
        return;
    // This is read before the loop because beginRows sets rowsBegan_.
    const bool beginning = !rowsBegan_;
    std::optional<std::vector<std::uint32_t>> order;
    for (LoadBatch& batch : batches) {
        if (!rowsBegan_)
            beginRows(batch);
        store_->takeOver(std::move(batch.rows));
        if (batch.order)
            order = std::move(batch.order);
    }
    // While loading, rows are only ever added: physical order is arrival order.
    const std::size_t first = rows_.size();
    const std::size_t count = store_->size();
    // The first arrival gets positions for all its rows and a single open or reset notification.
    // Later arrivals are announced as a range: with 100 rows held and 50 more arriving, that is
    // recordsAppending and recordsAppended for 100 to 149.
    if (beginning) {
        appendPositions(count);
        notify(opening_ ? &DataSetObserver::dataSetOpened : &DataSetObserver::recordsReset);
    } else if (count > first) {
        notify(&DataSetObserver::recordsAppending, first, count - 1);
        appendPositions(count);
        notify(&DataSetObserver::recordsAppended, first, count - 1);
    }
    // The order is applied after the positions exist, so the current row can still be found.
    if (order)
        takeOrder(std::move(*order));
}

// The order grows by a quarter rather than doubling: little room is left
// unused once the load ends, and no step copies much on this thread.
void ClientDataSet::appendPositions(std::size_t count)
{
    const std::size_t first = rows_.size();
    if (count > rows_.capacity())
        rows_.reserve(std::max(count, rows_.capacity() + rows_.capacity() / 4));
    rows_.resize(count);
    // New positions map to the same physical index: position i shows physical row i.
    std::iota(rows_.begin() + static_cast<std::ptrdiff_t>(first), rows_.end(), static_cast<std::uint32_t>(first));
    // The current row, the last one so far, is no longer the last.
    if (count > first)
        eof_ = false;
}

// The first batch of a load: a new store mirrors the one the load fills.
void ClientDataSet::beginRows(LoadBatch& batch)
{
    // Only a batch marked first replaces the field definitions; otherwise the existing ones are
    // kept.
    if (batch.first)
        adoptFields(batch);
    store_ = std::make_unique<RowStore>(fieldDefs_);
    buffer_.assign(store_->layout().width(), 0);
    rows_.clear();
    log_.clear();
    successor_.clear();
    // The new generation makes every earlier bookmark invalid.
    ++generation_;
    state_ = State::browse;
    current_ = 0;
    bof_ = true;
    eof_ = true;
    rowsBegan_ = true;
}

void ClientDataSet::adoptFields(LoadBatch& batch)
{
    fieldDefs_ = std::move(batch.fields);
    params_ = std::move(batch.params);
    fields_.clear();
    for (std::size_t i = 0; i < fieldDefs_.size(); ++i)
        fields_.emplace_back(*this, i);
    // The default order comes from the kept parameter named kDefaultOrderName; without one, the
    // order has no sort fields.
    const auto order = std::find_if(params_.begin(), params_.end(),
        [](const KeptParam& param) { return param.name == kDefaultOrderName; });
    rowOrder_ = RowOrder(fieldDefs_,
        order == params_.end() ? std::vector<SortField>() : defaultOrderFields(*order, fieldDefs_.size()));
}

// Rows that did not arrive in the default order take it once, at the end; the
// current row stays current, found by halving.
void ClientDataSet::takeOrder(std::vector<std::uint32_t> order)
{
    // The current row's physical index is saved before the order is replaced; it is kNoRow when
    // there are no rows.
    const std::uint32_t current = rows_.empty() ? kNoRow : rows_[current_];
    rows_ = std::move(order);
    const std::size_t from = current_;
    if (current != kNoRow)
        current_ = rowOrder_.positionOf(*store_, rows_, current);
    // Both notifications are sent even when the current position does not change.
    notify(&DataSetObserver::recordsReordered);
    notify(&DataSetObserver::currentRecordMoved, from, current_);
}

void ClientDataSet::stoppedBy(std::exception_ptr failure)
{
    // The set is marked partial. A SilentAbort leaves no reason, a std::exception gives its
    // message, and anything else gets a generic one.
    partial_ = true;
    allRowsFetched_ = false;
    try {
        std::rethrow_exception(failure);
    } catch (const SilentAbort&) {
        stopReason_.clear();
    } catch (const std::exception& error) {
        stopReason_ = error.what();
    } catch (...) {
        stopReason_ = "The load stopped";
    }
}

void ClientDataSet::setLoading(bool loading)
{
    loading_ = loading;
    // Every switch of the flag is announced, at a load's start and its end.
    notify(&DataSetObserver::loadingChanged);
}

void ClientDataSet::close()
{
    // A running load blocks closing, even of a set that is not yet active.
    if (loading_)
        throw EDataSetError("The rows are still loading");
    if (active()) {
        state_ = State::closed;
        modified_ = false;
        fields_.clear();
        fieldDefs_.clear();
        params_.clear();
        rowOrder_ = RowOrder();
        rows_ = {};
        log_.clear();
        successor_.clear();
        buffer_ = {};
        store_.reset();
        // The generation bumps, so bookmarks taken before closing are no longer valid.
        ++generation_;
        current_ = 0;
        bof_ = eof_ = true;
        partial_ = false;
        stopReason_.clear();
        notify(&DataSetObserver::dataSetClosed);
    }
    // The provider is reset even when the set was already closed.
    if (provider_) {
        int recsOut = 0;
        provider_->AS_GetRecords(0, recsOut, grReset, {}, {}, nullptr);
    }
}

Field* ClientDataSet::findField(std::string_view name)
{
    // The first field whose name sameFieldName accepts is returned.
    const auto found = std::find_if(
        fields_.begin(), fields_.end(), [&](const Field& f) { return sameFieldName(f.name(), name); });
    return found == fields_.end() ? nullptr : &*found;
}

Field& ClientDataSet::fieldByName(std::string_view name)
{
    if (Field* found = findField(name))
        return *found;
    throw EDataSetError("Field '" + std::string(name) + "' not found");
}

RecordView ClientDataSet::recordAt(std::size_t position) const
{
    // A position outside the rows gives an empty view.
    if (position >= rows_.size())
        return {};
    // During an edit the current row is read from the edit buffer, so unposted changes show.
    if (editing() && position == current_)
        return bufferView();
    return store_->view(rows_[position]);
}

std::string ClientDataSet::displayText(std::size_t position, std::size_t field) const
{
    return dravik::displayText(fieldDefs_[field], recordAt(position), field);
}

// The end of every move: observers hear of it also when the position stays,
// as the move may have reached an end.
void ClientDataSet::moveTo(std::size_t position, bool bof, bool eof)
{
    const std::size_t from = current_;
    current_ = position;
    bof_ = bof;
    eof_ = eof;
    notify(&DataSetObserver::currentRecordMoved, from, position);
}

void ClientDataSet::first()
{
    requireActive();
    finishEdit();
    // On an empty set, position 0 is both bof and eof.
    moveTo(0, true, rows_.empty());
}

void ClientDataSet::last()
{
    requireActive();
    finishEdit();
    // On an empty set this goes to position 0 with bof and eof both set.
    moveTo(rows_.empty() ? 0 : rows_.size() - 1, rows_.empty(), true);
}

int ClientDataSet::moveBy(int distance)
{
    requireActive();
    finishEdit();
    // A zero distance neither moves nor notifies.
    if (distance == 0)
        return 0;
    const auto from = static_cast<std::int64_t>(current_);
    const auto count = static_cast<std::int64_t>(rows_.size());
    const std::int64_t to = from + distance;
    // With 10 rows and current 8, a distance of 5 gives to 13, reaches 9, sets eof and returns 1.
    // From 3, a distance of -20 reaches 0, sets bof and returns -3.
    const std::int64_t reached = std::clamp<std::int64_t>(to, 0, std::max<std::int64_t>(count - 1, 0));
    moveTo(static_cast<std::size_t>(reached), rows_.empty() || to < 0, rows_.empty() || to >= count);
    return static_cast<int>(reached - from);
}

std::uint32_t ClientDataSet::latestVersionOf(std::uint32_t row) const
{
    // The successor map is followed until a version has no successor; that version is the latest.
    for (auto next = successor_.find(row); next != successor_.end(); next = successor_.find(row))
        row = next->second;
    return row;
}

std::optional<Bookmark> ClientDataSet::bookmark() const
{
    // No bookmark is given for a closed or empty set, or for the insert row.
    if (!active() || rows_.empty() || rows_[current_] == kInsertRow)
        return std::nullopt;
    return Bookmark { generation_, rows_[current_] };
}

// A row's latest version is shown unless it was deleted (a merge drops only
// versions that another replaced, or deleted ones).
bool ClientDataSet::bookmarkValid(const Bookmark& bookmark) const
{
    // A bookmark from another opening or refresh fails the generation check; a row beyond the
    // store fails the size check.
    if (!active() || bookmark.generation != generation_ || bookmark.row >= store_->size())
        return false;
    const std::uint8_t status = store_->status(latestVersionOf(bookmark.row));
    return (status & (rowstatus::kDeleted | rowstatus::kDropped)) == 0;
}

void ClientDataSet::gotoBookmark(const Bookmark& bookmark)
{
    requireActive();
    finishEdit();
    if (!bookmarkValid(bookmark))
        throw EDataSetError("Record not found");
    // The latest version's position is found by a linear search over rows_. Reaching a row clears
    // both bof and eof.
    const auto found = std::find(rows_.begin(), rows_.end(), latestVersionOf(bookmark.row));
    moveTo(static_cast<std::size_t>(found - rows_.begin()), false, false);
}

} // namespace dravik
