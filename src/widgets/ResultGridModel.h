#pragma once

#include "workbench/ClientDataSet.h"
#include "workbench/DataSetObserver.h"

#include <QAbstractTableModel>
#include <exception>
#include <functional>

namespace dravik {
class CodePage;
}

// The result set as a Qt table: one row per row of the result set in its
// current order, one column per field. Cells are read straight from the result
// set's store by row when the view paints them, converted through the code
// page; nothing is copied or cached. The result set's events map one to one
// onto Qt's row insert, remove, move and data-changed calls, so a view keeps its
// current cell and an open editor; only opening, closing and a refresh reset.
// Rows of a load in progress join at the end as Qt row inserts, so the view
// keeps its place while the result grows.
// The vertical header carries the indicator of the current row.
class ResultGridModel : public QAbstractTableModel, private dravik::DataSetObserver {
    Q_OBJECT
public:
    // Both must outlive the model.
    ResultGridModel(
        dravik::ClientDataSet& dataSet, const dravik::CodePage& codePage, QObject* parent = nullptr);
    ~ResultGridModel() override;

    dravik::ClientDataSet& dataSet() const { return dataSet_; }

    // Where an error of an edit goes (a value the field cannot take); the
    // model itself shows nothing.
    void setErrorSink(std::function<void(std::exception_ptr)> sink) { errorSink_ = std::move(sink); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Puts typed text into the field of the current row, starting an edit
    // first; an error goes to the error sink.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // The same, throwing the result set's error for text the field cannot take.
    void storeText(const QModelIndex& index, const QString& text);

    // Between the begin and end of a change of rows: the view's own moves of
    // its current cell then are no moves of the result set.
    bool changingRows() const { return changing_; }

    QString toText(std::string_view bytes) const;
    std::string toBytes(const QString& text) const;

signals:
    // The result set opened: its fields are new.
    void opened();
    // The result set's current row is now `row`.
    void currentRowMoved(int row);
    // A post is about to check the row: pending input must go into its fields.
    void pendingInputWanted();

private:
    void dataSetOpened() override;
    void dataSetClosed() override;
    void recordsReset() override;
    void recordsAppending(std::size_t first, std::size_t last) override;
    void recordsAppended(std::size_t first, std::size_t last) override;
    void recordsReordered() override;
    void recordInserting(std::size_t position) override;
    void recordInserted(std::size_t position) override;
    void recordRemoving(std::size_t position) override;
    void recordRemoved(std::size_t position) override;
    void recordMoving(std::size_t from, std::size_t to) override;
    void recordMoved(std::size_t from, std::size_t to) override;
    void currentRecordMoved(std::size_t from, std::size_t to) override;
    void editStateChanged() override;
    void fieldChanged(std::size_t field) override;
    void updateRecord() override;

    void resetAll();
    void rowChanged(int row);
    QVariant indicator(int row) const;

    dravik::ClientDataSet& dataSet_;
    const dravik::CodePage& codePage_;
    std::function<void(std::exception_ptr)> errorSink_;
    bool moving_ = false;
    bool changing_ = false;
};
