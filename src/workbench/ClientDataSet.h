#pragma once

#include "workbench/Bookmark.h"
#include "workbench/ChangeLog.h"
#include "workbench/DataSetObserver.h"
#include "workbench/DefaultOrder.h"
#include "workbench/DeltaPacket.h"
#include "workbench/Field.h"
#include "workbench/FieldDef.h"
#include "workbench/IProvider.h"
#include "workbench/KeptParam.h"
#include "workbench/ReconcileError.h"
#include "workbench/RecordSink.h"
#include "workbench/RowHandOver.h"
#include "workbench/RowStore.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dravik {

// The in-memory result set: every row of a query, fetched in one go from its
// provider, with a current row, edit states and a change log whose changes go
// back through the same provider.
//
// Rows are shown in the order received, or sorted by the "DEFAULT_ORDER"
// attribute when it came with them; a posted row then moves to its place.
// Errors are EDataSetError (ERequiredFieldError for an empty required field)
// or whatever the provider throws; none of them closes the result set.
class ClientDataSet {
public:
    enum class State { closed, browse, edit, insert };
    using Event = std::function<void(ClientDataSet&)>;
    using ReconcileErrorEvent = std::function<void(const ReconcileError&)>;

    ClientDataSet() = default;
    ClientDataSet(const ClientDataSet&) = delete;
    ClientDataSet& operator=(const ClientDataSet&) = delete;

    // Not owned; must outlive every call that reaches it.
    void setProvider(IProvider* provider) { provider_ = provider; }
    // Each hook below holds one listener. Setting one while another is set
    // throws std::logic_error, so that none silently replaces another; an
    // empty one clears the hook.
    // Run after every successful post (back in browse state) and delete (row gone).
    void setAfterPost(Event event) { setHook(afterPost_, std::move(event), "after-post"); }
    void setAfterDelete(Event event) { setHook(afterDelete_, std::move(event), "after-delete"); }
    // Told of each change an apply could not write, before anything is merged.
    void setOnReconcileError(ReconcileErrorEvent event)
    {
        setHook(onReconcileError_, std::move(event), "reconcile-error");
    }
    // Told the rows received so far while the provider delivers them (open,
    // refresh); it may throw to stop the load.
    void setLoadProgress(RecordSink::Progress progress)
    {
        setHook(loadProgress_, std::move(progress), "load-progress");
    }
    // Runs the provider's delivery of the rows (open, refresh) and returns once
    // it has ended, passing on what it threw: the window runs it on a thread of
    // its own and stays painted meanwhile. Without one it runs here.
    using LoadRunner = std::function<void(const std::function<void()>& load)>;
    void setLoadRunner(LoadRunner runner) { setHook(loadRunner_, std::move(runner), "load-runner"); }
    // Runs on the load's thread when rows wait to be taken: the result set's
    // thread should call takeArrivedRows soon (the window does, at most every
    // 100 ms). Rows not taken while loading are taken when the load ends.
    void setRowsArrived(std::function<void()> arrived) { setHook(rowsArrived_, std::move(arrived), "rows-arrived"); }
    // The most memory a load's store may take (0: no limit). A load that
    // would pass it stops, keeping the rows read, partial.
    void setStoreLimit(std::size_t bytes) { storeLimit_ = bytes; }
    // Not owned; remove an observer before it goes.
    void addObserver(DataSetObserver* observer);
    void removeObserver(DataSetObserver* observer);

    // Fetches every row with the field descriptions; positions on the first row.
    // While the rows arrive the result set is open and loading: it grows as
    // takeArrivedRows takes them, may be read and moved through, and refuses
    // changes. A load that stops before its last row (cancelled, ended by the
    // server, over the store limit) keeps the rows read as a partial result;
    // a load that fails before its fields arrive throws and leaves it closed.
    void open();
    // Drops fields, rows, any edit and all pending changes without writing
    // anything back, then tells the provider to reset (also when already closed).
    void close();

    // On the result set's thread while a load runs: the rows handed over so far
    // join the result set, at its end (observers hear recordsAppending/-Appended).
    void takeArrivedRows();
    bool loading() const { return loading_; }
    // The last load stopped before its last row; stopReason says why (empty:
    // the user cancelled it).
    bool partial() const { return partial_; }
    const std::string& stopReason() const { return stopReason_; }

    bool active() const { return state_ != State::closed; }
    State state() const { return state_; }
    bool editing() const { return state_ == State::edit || state_ == State::insert; }
    // Whether a value of the row being edited was set since the edit began.
    bool modified() const { return modified_; }
    bool canModify() const { return active() && !loading_; }
    // Whether the provider said it had no more rows.
    bool allRowsFetched() const { return allRowsFetched_; }

    // Fields (recreated at every open).
    std::size_t fieldCount() const { return fields_.size(); }
    Field& field(std::size_t index) { return fields_[index]; }
    const Field& field(std::size_t index) const { return fields_[index]; }
    Field& fieldByName(std::string_view name); // throws "Field '%s' not found"
    Field* findField(std::string_view name);
    const std::vector<FieldDef>& fieldDefs() const { return fieldDefs_; }

    // Rows in their current order, a row being inserted included.
    std::size_t recordCount() const { return rows_.size(); }
    bool isEmpty() const { return rows_.empty(); }
    std::size_t currentIndex() const { return current_; }
    // The row at a position; while editing, the current position reads the edit buffer.
    RecordView recordAt(std::size_t position) const;
    std::string displayText(std::size_t position, std::size_t field) const;
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }

    // Moves; each first finishes an edit in progress. moveBy stops at either
    // end and returns the rows actually moved (negative backwards).
    void first();
    void prior() { moveBy(-1); }
    void next() { moveBy(1); }
    void last();
    int moveBy(int distance);

    void edit(); // on a result set without rows: insert
    void insert(); // a new empty row before the current one
    void append(); // a new empty row at the end
    void post();
    void cancel();
    void deleteRow(); // in insert state: cancel
    // Ends an edit or insert in progress: a changed row is posted, an unchanged
    // one cancelled. Every move, Insert, Append, Refresh and apply does it first.
    void finishEdit();
    // Reads all rows again and returns to the same position; refused while
    // changes are pending.
    void refresh();

    // Bookmarks: none on an empty result set or a row being inserted.
    std::optional<Bookmark> bookmark() const;
    bool bookmarkValid(const Bookmark& bookmark) const;
    void gotoBookmark(const Bookmark& bookmark); // throws "Record not found" when invalid

    // Rows with a net change.
    std::size_t changeCount() const;
    DeltaPacket Delta() const;
    // Hands the pending changes to the provider; merges them on success, keeps
    // them on failure (see reconcile), reporting each failed change to the
    // reconcile-error event. Returns the provider's error count.
    int apply(int maxErrors);
    // Accepts every pending change: latest values become the fetched ones.
    void mergeChangeLog();

    // What a data packet of the result set is made from.
    const std::vector<KeptParam>& params() const { return params_; }
    const std::vector<SortField>& defaultOrder() const { return rowOrder_.keys(); }
    const RowStore* store() const { return store_.get(); }
    const std::vector<std::uint32_t>& rowOrder() const { return rows_; }
    const ChangeLog& changeLog() const { return log_; }

private:
    friend class Field;

    static constexpr std::uint32_t kInsertRow = kNoRow; // the row being inserted, in rows_

    template <typename Hook> static void setHook(Hook& hook, Hook listener, const char* name)
    {
        if (hook && listener)
            throw std::logic_error(std::string("The result set's ") + name + " hook has a listener already");
        hook = std::move(listener);
    }

    IProvider& requireProvider() const;
    void requireActive() const;

    // Calls each observer registered now that is still registered when its
    // turn comes: one may remove itself, or another, while notified.
    template <typename... Params, typename... Args>
    void notify(void (DataSetObserver::*event)(Params...), const Args&... args)
    {
        const std::vector<DataSetObserver*> observers = observers_;
        for (DataSetObserver* observer : observers)
            if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
                (observer->*event)(args...);
    }

    void requireChangeable() const;
    // Every row from the provider into `sink`, handed over as it arrives.
    void load(RecordSink& sink, unsigned options);
    void runLoad(RecordSink& sink, unsigned options);
    void appendPositions(std::size_t count);
    void beginRows(LoadBatch& batch);
    void adoptFields(LoadBatch& batch);
    void takeOrder(std::vector<std::uint32_t> order);
    void stoppedBy(std::exception_ptr failure);
    void setLoading(bool loading);
    void moveTo(std::size_t position, bool bof, bool eof);
    void beginInsert(bool atEnd);
    void endEdit();
    void postBuffer();
    void checkRequired() const;
    void storeModification();
    void storeInsertion();
    void placePostedRow();
    void removeCurrentRow();
    std::uint32_t latestVersionOf(std::uint32_t row) const;
    void reconcile(const DeltaPacket& delta, const ErrorsPacket& errors);
    void reportError(const DeltaPacket& delta, const UpdateErrorRecord& error);
    void mergeChains(const std::vector<bool>& keep);

    RecordView bufferView() const { return { store_->layout(), store_->arena(), buffer_.data() }; }
    RecordWriter fieldWriter(std::size_t field);
    void fieldWritten(std::size_t field);

    IProvider* provider_ = nullptr;
    Event afterPost_;
    Event afterDelete_;
    ReconcileErrorEvent onReconcileError_;
    RecordSink::Progress loadProgress_;
    LoadRunner loadRunner_;
    std::function<void()> rowsArrived_;
    std::size_t storeLimit_ = 0;
    RowHandOver* handOver_ = nullptr; // while a load runs
    bool loading_ = false;
    bool opening_ = false; // the load opens the result set, rather than refreshes it
    bool rowsBegan_ = false; // the load's first batch arrived
    bool partial_ = false;
    std::string stopReason_;
    std::vector<DataSetObserver*> observers_;

    std::vector<FieldDef> fieldDefs_;
    std::vector<Field> fields_;
    std::vector<KeptParam> params_;
    std::unique_ptr<RowStore> store_;
    RowOrder rowOrder_;
    std::vector<std::uint32_t> rows_; // the rows in display order, by physical index
    ChangeLog log_;
    std::unordered_map<std::uint32_t, std::uint32_t> successor_; // version -> the version that replaced it
    std::uint64_t generation_ = 0;
    bool allRowsFetched_ = false;

    State state_ = State::closed;
    std::size_t current_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    std::vector<char> buffer_; // the row being edited
};

} // namespace dravik
