#pragma once

#include "workbench/Bookmark.h"

#include <optional>

namespace dravik {

// What the navigator bar needs of the result set it drives. Moves, edits and
// refresh throw the result set's errors; so may a post run by a move.
class NavDataSet {
public:
    virtual bool active() const = 0;
    virtual bool bof() const = 0;
    virtual bool eof() const = 0;
    virtual bool canModify() const = 0;
    // An edit or insert is in progress.
    virtual bool editing() const = 0;

    virtual void first() = 0;
    virtual void prior() = 0;
    virtual void next() = 0;
    virtual void last() = 0;
    // Forward, or back when negative; stops at either end.
    virtual void moveBy(int distance) = 0;
    virtual void insert() = 0;
    virtual void deleteRow() = 0;
    virtual void edit() = 0;
    virtual void post() = 0;
    virtual void cancel() = 0;
    virtual void refresh() = 0;

    // None when the current row offers none (no rows, a row being inserted).
    virtual std::optional<Bookmark> bookmark() const = 0;
    virtual bool bookmarkValid(const Bookmark& bookmark) const = 0;
    virtual void gotoBookmark(const Bookmark& bookmark) = 0;

protected:
    ~NavDataSet() = default;
};

} // namespace dravik
