// Edit states of the result set: edit, insert, post, cancel, delete.
#include "workbench/ClientDataSet.h"

#include "workbench/DataSetError.h"

#include <algorithm>
#include <cstring>

namespace dravik {

// A changed row is posted, an unchanged one cancelled.
void ClientDataSet::finishEdit()
{
    if (!editing())
        return;
    // Observers first write their pending input into the edit buffer, which may set modified_
    // through fieldWritten, so the choice below sees that input.
    notify(&DataSetObserver::updateRecord);
    if (modified_)
        postBuffer();
    else
        cancel();
}

void ClientDataSet::edit()
{
    requireChangeable();
    if (editing())
        return;
    // A result set without rows has nothing to edit, so edit starts an insert instead.
    if (rows_.empty())
        return insert();
    // The edit buffer starts as a copy of the current row's stored record; changes stay there
    // until a post stores them as a new version.
    std::memcpy(buffer_.data(), store_->record(rows_[current_]), buffer_.size());
    state_ = State::edit;
    modified_ = false;
    notify(&DataSetObserver::editStateChanged);
}

void ClientDataSet::insert()
{
    beginInsert(false);
}

void ClientDataSet::append()
{
    beginInsert(true);
}

void ClientDataSet::beginInsert(bool atEnd)
{
    requireChangeable();
    finishEdit();
    const std::size_t from = current_;
    // With 3 rows and the current one at 1, insert places the new row at 1 and append places it at
    // 3; on an empty result set both use 0.
    const std::size_t place = atEnd || rows_.empty() ? rows_.size() : current_;
    notify(&DataSetObserver::recordInserting, place);
    // The new row starts with every field null.
    RecordWriter(store_->layout(), store_->arena(), buffer_.data()).clearAll();
    // kInsertRow holds the new row's place in rows_ until a post stores it, or a cancel removes
    // it.
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(place), kInsertRow);
    current_ = place;
    state_ = State::insert;
    modified_ = false;
    bof_ = eof_ = false;
    notify(&DataSetObserver::recordInserted, place);
    notify(&DataSetObserver::currentRecordMoved, from, place);
    notify(&DataSetObserver::editStateChanged);
}

void ClientDataSet::endEdit()
{
    state_ = State::browse;
    modified_ = false;
}

void ClientDataSet::checkRequired() const
{
    const RecordView row = bufferView();
    for (std::size_t f = 0; f < fieldDefs_.size(); ++f)
        if (fieldDefs_[f].required && !fieldDefs_[f].readOnly && row.isNull(f))
            throw ERequiredFieldError(fieldDefs_[f].name, f);
}

// The edited values become a new version of the row; the one they replace
// stays, as an earlier version, for the change log.
void ClientDataSet::storeModification()
{
    const std::uint32_t replaced = rows_[current_];
    const std::uint32_t row = store_->appendCopy(buffer_.data());
    // A row inserted earlier and now edited keeps its inserted status, so it still counts as one
    // insertion.
    const bool inserted = (store_->status(replaced) & rowstatus::kInserted) != 0;
    store_->setStatus(row, inserted ? rowstatus::kInserted : rowstatus::kModified);
    // The replaced version stays in the store as an original, and successor_ leads from it to the
    // new version.
    store_->setStatus(replaced, rowstatus::kOriginal);
    log_.logModification(row, replaced);
    successor_[replaced] = row;
    rows_[current_] = row;
}

void ClientDataSet::storeInsertion()
{
    const std::uint32_t row = store_->appendCopy(buffer_.data());
    store_->setStatus(row, rowstatus::kInserted);
    log_.logInsertion(row);
    rows_[current_] = row;
}

void ClientDataSet::placePostedRow()
{
    if (rowOrder_.empty())
        return;
    const std::size_t from = current_;
    // With a default order, the posted row may belong elsewhere: moving from 1 to 4 rotates
    // positions 1 to 4 so it lands at 4 and rows 2 to 4 shift back by one; moving from 4 to 1
    // shifts rows 1 to 3 forward.
    const std::size_t to = rowOrder_.placeOf(*store_, rows_, from);
    if (to == from)
        return;
    notify(&DataSetObserver::recordMoving, from, to);
    const auto at
        = [this](std::size_t position) { return rows_.begin() + static_cast<std::ptrdiff_t>(position); };
    if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
    else
        std::rotate(at(from), at(from + 1), at(to + 1));
    current_ = to;
    notify(&DataSetObserver::recordMoved, from, to);
    notify(&DataSetObserver::currentRecordMoved, from, to);
}

void ClientDataSet::post()
{
    requireActive();
    if (!editing())
        return;
    notify(&DataSetObserver::updateRecord);
    postBuffer();
}

// The rest of a post, once observers have put their pending input into the row.
void ClientDataSet::postBuffer()
{
    // A missing required value throws before anything is stored, so the edit stays open for the
    // user to complete.
    checkRequired();
    if (state_ == State::edit)
        storeModification();
    else
        storeInsertion();
    endEdit();
    // A posted row is there to stand on, so neither end flag holds.
    bof_ = eof_ = false;
    notify(&DataSetObserver::editStateChanged);
    placePostedRow();
    if (afterPost_)
        afterPost_(*this);
}

void ClientDataSet::cancel()
{
    if (!editing())
        return;
    // Cancelling an insert removes its placeholder row; cancelling an edit just drops the buffer.
    if (state_ == State::insert)
        removeCurrentRow();
    else
        endEdit();
    notify(&DataSetObserver::editStateChanged);
}

// The next row, or else the last, becomes current; a row being inserted goes
// with its insert state.
void ClientDataSet::removeCurrentRow()
{
    const std::size_t from = current_;
    notify(&DataSetObserver::recordRemoving, from);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(from));
    if (state_ == State::insert)
        endEdit();
    // With 3 rows, removing the row at 2 leaves 2 rows and the current one at 1, while removing
    // the row at 0 makes the former row 1 current at 0.
    current_ = std::min(from, rows_.empty() ? 0 : rows_.size() - 1);
    bof_ = eof_ = rows_.empty();
    notify(&DataSetObserver::recordRemoved, from);
    notify(&DataSetObserver::currentRecordMoved, from, current_);
}

void ClientDataSet::deleteRow()
{
    requireChangeable();
    // An inserted row is not stored until posted, so deleting it only cancels the insert.
    if (state_ == State::insert)
        return cancel();
    if (rows_.empty())
        throw EDataSetError("Cannot perform this operation on an empty dataset");
    // An edit in progress is dropped, not posted, before its row is deleted.
    if (state_ == State::edit) {
        endEdit();
        notify(&DataSetObserver::editStateChanged);
    }
    const std::uint32_t row = rows_[current_];
    // The deleted flag is added to the row's status, so it keeps the inserted or modified bits it
    // already has.
    store_->setStatus(row, store_->status(row) | rowstatus::kDeleted);
    log_.logDeletion(row);
    removeCurrentRow();
    if (afterDelete_)
        afterDelete_(*this);
}

RecordWriter ClientDataSet::fieldWriter(std::size_t field)
{
    // Values can change only in the edit buffer, and only while editing a field that is not
    // read-only.
    if (!editing())
        throw EDataSetError("Dataset not in edit or insert mode");
    if (fieldDefs_[field].readOnly)
        throw EDataSetError("Field '" + fieldDefs_[field].name + "' cannot be modified");
    return { store_->layout(), store_->arena(), buffer_.data() };
}

void ClientDataSet::fieldWritten(std::size_t field)
{
    // Any write marks the row changed, so finishEdit posts it instead of cancelling.
    modified_ = true;
    notify(&DataSetObserver::fieldChanged, field);
}

} // namespace dravik
