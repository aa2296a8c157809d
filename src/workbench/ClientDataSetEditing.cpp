// Edit states of the result set: edit, insert, post, cancel, delete.
#include "workbench/ClientDataSet.h"

#include "workbench/DataSetError.h"

#include <cstring>

namespace dravik {

// A changed row is posted, an unchanged one cancelled.
void ClientDataSet::finishEdit()
{
    if (!editing())
        return;
    notify(&DataSetObserver::updateRecord);
    if (modified_)
        post();
    else
        cancel();
}

void ClientDataSet::edit()
{
    requireActive();
    if (editing())
        return;
    if (rows_.empty())
        return insert();
    std::memcpy(buffer_.data(), store_->record(rows_[current_]), buffer_.size());
    state_ = State::edit;
    modified_ = false;
    notify(&DataSetObserver::editingChanged);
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
    requireActive();
    finishEdit();
    RecordWriter(store_->layout(), store_->arena(), buffer_.data()).clearAll();
    const std::size_t place = atEnd || rows_.empty() ? rows_.size() : current_;
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(place), kInsertRow);
    current_ = place;
    state_ = State::insert;
    modified_ = false;
    bof_ = eof_ = false;
    notify(&DataSetObserver::editingChanged);
    notify(&DataSetObserver::dataChanged);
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
std::uint32_t ClientDataSet::storeModification()
{
    const std::uint32_t replaced = rows_[current_];
    const std::uint32_t row = store_->appendCopy(buffer_.data());
    const bool inserted = (store_->status(replaced) & RowStatus::kInserted) != 0;
    store_->setStatus(row, inserted ? RowStatus::kInserted : RowStatus::kModified);
    store_->setStatus(replaced, RowStatus::kEarlierVersion);
    log_.logModification(row, replaced);
    successor_[replaced] = row;
    rows_[current_] = row;
    return row;
}

std::uint32_t ClientDataSet::storeInsertion()
{
    const std::uint32_t row = store_->appendCopy(buffer_.data());
    store_->setStatus(row, RowStatus::kInserted);
    log_.logInsertion(row);
    rows_[current_] = row;
    return row;
}

void ClientDataSet::placePostedRow(std::uint32_t row)
{
    if (rowOrder_.empty())
        return;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(current_));
    current_ = rowOrder_.placeOf(*store_, rows_, row);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(current_), row);
}

void ClientDataSet::post()
{
    requireActive();
    if (!editing())
        return;
    notify(&DataSetObserver::updateRecord);
    checkRequired();
    const std::uint32_t row = state_ == State::edit ? storeModification() : storeInsertion();
    state_ = State::browse;
    modified_ = false;
    placePostedRow(row);
    bof_ = eof_ = false;
    notify(&DataSetObserver::editingChanged);
    notify(&DataSetObserver::dataChanged);
    if (afterPost_)
        afterPost_(*this);
}

void ClientDataSet::cancel()
{
    if (!editing())
        return;
    if (state_ == State::insert) {
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(current_));
        current_ = std::min(current_, rows_.empty() ? 0 : rows_.size() - 1);
        bof_ = eof_ = rows_.empty();
    }
    state_ = State::browse;
    modified_ = false;
    notify(&DataSetObserver::editingChanged);
    notify(&DataSetObserver::dataChanged);
}

void ClientDataSet::deleteRow()
{
    requireActive();
    if (state_ == State::insert)
        return cancel();
    if (rows_.empty())
        throw EDataSetError("Cannot perform this operation on an empty dataset");
    if (state_ == State::edit) {
        state_ = State::browse;
        modified_ = false;
        notify(&DataSetObserver::editingChanged);
    }
    const std::uint32_t row = rows_[current_];
    store_->setStatus(row, store_->status(row) | RowStatus::kDeleted);
    log_.logDeletion(row);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(current_));
    current_ = std::min(current_, rows_.empty() ? 0 : rows_.size() - 1);
    bof_ = eof_ = rows_.empty();
    notify(&DataSetObserver::dataChanged);
    if (afterDelete_)
        afterDelete_(*this);
}

RecordWriter ClientDataSet::fieldWriter(std::size_t field)
{
    if (!editing())
        throw EDataSetError("Dataset not in edit or insert mode");
    if (fieldDefs_[field].readOnly)
        throw EDataSetError("Field '" + fieldDefs_[field].name + "' cannot be modified");
    return { store_->layout(), store_->arena(), buffer_.data() };
}

void ClientDataSet::fieldWritten(std::size_t field)
{
    modified_ = true;
    for (std::size_t i = 0; i < observers_.size(); ++i)
        observers_[i]->fieldChanged(field);
}

} // namespace dravik
