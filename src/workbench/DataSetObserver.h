#pragma once

#include <cstddef>

namespace dravik {

// What the grid and the navigator bar follow of a result set. Calls arrive on
// the thread that drives the result set, after the change is complete.
class DataSetObserver {
public:
    // Opened or closed.
    virtual void activeChanged() { }
    // An edit or insert began or ended.
    virtual void editingChanged() { }
    // Rows or the current position changed: any move, insert, post, delete,
    // cancel, refresh or apply.
    virtual void dataChanged() { }
    // A field of the row being edited took a new value.
    virtual void fieldChanged(std::size_t /*field*/) { }
    // A post is about to check and store the row: put pending input into its fields.
    virtual void updateRecord() { }

protected:
    ~DataSetObserver() = default;
};

} // namespace dravik
