#pragma once

#include "widgets/NavDataSet.h"
#include "widgets/RecordNavigation.h"
#include "workbench/ClientDataSet.h"
#include "workbench/DataSetObserver.h"

namespace dravik {

// The navigator's link to a result set: the result set's operations for the
// bar's actions, and its notifications passed on to the bar. Attached while
// it lives; the result set must outlive it.
class TNavDataLink : public NavDataSet, private DataSetObserver {
public:
    TNavDataLink(ClientDataSet& dataSet, RecordNavigation& navigation);
    ~TNavDataLink();
    TNavDataLink(const TNavDataLink&) = delete;
    TNavDataLink& operator=(const TNavDataLink&) = delete;

    ClientDataSet& dataSet() const { return dataSet_; }

    bool active() const override { return dataSet_.active(); }
    bool bof() const override { return dataSet_.bof(); }
    bool eof() const override { return dataSet_.eof(); }
    bool canModify() const override { return dataSet_.canModify(); }
    bool editing() const override { return dataSet_.editing(); }

    void first() override { dataSet_.first(); }
    void prior() override { dataSet_.prior(); }
    void next() override { dataSet_.next(); }
    void last() override { dataSet_.last(); }
    void moveBy(int distance) override { dataSet_.moveBy(distance); }
    void insert() override { dataSet_.insert(); }
    void deleteRow() override { dataSet_.deleteRow(); }
    void edit() override { dataSet_.edit(); }
    void post() override { dataSet_.post(); }
    void cancel() override { dataSet_.cancel(); }
    void refresh() override { dataSet_.refresh(); }

    std::optional<Bookmark> bookmark() const override { return dataSet_.bookmark(); }
    bool bookmarkValid(const Bookmark& bookmark) const override { return dataSet_.bookmarkValid(bookmark); }
    void gotoBookmark(const Bookmark& bookmark) override { dataSet_.gotoBookmark(bookmark); }

private:
    // The result set's events come down to the bar's three notifications.
    void dataSetOpened() override { navigation_.activeChanged(); }
    void dataSetClosed() override { navigation_.activeChanged(); }
    void editStateChanged() override;
    void recordsReset() override { navigation_.dataChanged(); }
    void recordInserted(std::size_t) override { navigation_.dataChanged(); }
    void recordRemoved(std::size_t) override { navigation_.dataChanged(); }
    void recordMoved(std::size_t, std::size_t) override { navigation_.dataChanged(); }
    void currentRecordMoved(std::size_t, std::size_t) override { navigation_.dataChanged(); }
    // Rows joining at the end change Next and Last; a load's start and end change what may be modified.
    void recordsAppended(std::size_t, std::size_t) override { navigation_.dataChanged(); }
    void recordsReordered() override { navigation_.dataChanged(); }
    void loadingChanged() override { navigation_.dataChanged(); }

    ClientDataSet& dataSet_;
    RecordNavigation& navigation_;
};

} // namespace dravik
