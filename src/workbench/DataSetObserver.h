#pragma once

#include <cstddef>

namespace dravik {

// What the grid and the navigator bar follow of a result set. Each call says
// what happened, so a view over a million rows updates the rows concerned and
// keeps its current cell and open editor instead of starting over.
//
// Positions are display positions. The "...ing" calls come before a row is
// inserted, removed or moved, while the rows read as they were (where a Qt
// model calls beginInsertRows and the like); every other call comes after the
// step it reports. The current position changes for an observer only through
// currentRecordMoved, opening and recordsReset: `from` is the position it last
// had. Calls arrive on the thread that drives the result set; observers must
// not throw.
class DataSetObserver {
public:
    // Fields, rows and the current position are all new.
    virtual void dataSetOpened() { }
    virtual void dataSetClosed() { }
    // Every row may differ (a refresh): read them and the current position again.
    virtual void recordsReset() { }

    // Rows of a load in progress join at the end, positions first to last.
    virtual void recordsAppending(std::size_t /*first*/, std::size_t /*last*/) { }
    virtual void recordsAppended(std::size_t /*first*/, std::size_t /*last*/) { }
    // The same rows in a new order (a load's rows taking the default order at
    // its end); currentRecordMoved follows with where the current row went.
    virtual void recordsReordered() { }
    // A load began or ended (loading(), partial()).
    virtual void loadingChanged() { }

    virtual void recordInserting(std::size_t /*position*/) { }
    virtual void recordInserted(std::size_t /*position*/) { }
    virtual void recordRemoving(std::size_t /*position*/) { }
    virtual void recordRemoved(std::size_t /*position*/) { }
    // A posted row goes to its place in the default order: `to` is where it
    // ends up, so it lands before the row now at `to + 1` when moving down.
    virtual void recordMoving(std::size_t /*from*/, std::size_t /*to*/) { }
    virtual void recordMoved(std::size_t /*from*/, std::size_t /*to*/) { }

    // After every move (also one that stays put: it may have reached an end),
    // and after an insert, delete, cancelled insert or re-placed post.
    virtual void currentRecordMoved(std::size_t /*from*/, std::size_t /*to*/) { }
    // An edit or insert began or ended; the current row may read differently
    // (a cancel restores its values).
    virtual void editStateChanged() { }
    // A field of the row being edited took a new value.
    virtual void fieldChanged(std::size_t /*field*/) { }
    // A post is about to check and store the row: put pending input into its fields.
    virtual void updateRecord() { }

protected:
    ~DataSetObserver() = default;
};

} // namespace dravik
