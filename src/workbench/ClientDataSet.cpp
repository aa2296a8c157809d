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

void ClientDataSet::open()
{
    if (active())
        return;
    RecordSink sink;
    allRowsFetched_ = fetchAll(sink, grMetaData);
    adopt(sink.take());
    state_ = State::browse;
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    notify(&DataSetObserver::dataSetOpened);
}

bool ClientDataSet::fetchAll(RecordSink& sink, unsigned options)
{
    IProvider& provider = requireProvider();
    sink.setProgress(loadProgress_);
    int recsOut = 0;
    const auto load = [&] { provider.AS_GetRecords(-1, recsOut, options, {}, {}, &sink); };
    if (loadRunner_)
        loadRunner_(load);
    else
        load();
    return recsOut != -1;
}

void ClientDataSet::adopt(RecordSink::Result result)
{
    fieldDefs_ = std::move(result.fields);
    params_ = std::move(result.params);
    store_ = std::move(result.store);
    fields_.clear();
    for (std::size_t i = 0; i < fieldDefs_.size(); ++i)
        fields_.emplace_back(*this, i);
    const auto order = std::find_if(params_.begin(), params_.end(),
        [](const KeptParam& param) { return param.name == kDefaultOrderName; });
    rowOrder_ = RowOrder(fieldDefs_,
        order == params_.end() ? std::vector<SortField>() : defaultOrderFields(*order, fieldDefs_.size()));
    buffer_.assign(store_->layout().width(), 0);
    resetRows();
}

// Every stored row unchanged, in the default order; the change log and the
// bookmarks of earlier rows are gone.
void ClientDataSet::resetRows()
{
    rows_.resize(store_->size());
    std::iota(rows_.begin(), rows_.end(), 0u);
    rowOrder_.sort(*store_, rows_);
    log_.clear();
    successor_.clear();
    ++generation_;
}

void ClientDataSet::close()
{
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
        ++generation_;
        current_ = 0;
        bof_ = eof_ = true;
        notify(&DataSetObserver::dataSetClosed);
    }
    if (provider_) {
        int recsOut = 0;
        provider_->AS_GetRecords(0, recsOut, grReset, {}, {}, nullptr);
    }
}

Field* ClientDataSet::findField(std::string_view name)
{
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
    if (position >= rows_.size())
        return {};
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
    moveTo(0, true, rows_.empty());
}

void ClientDataSet::last()
{
    requireActive();
    finishEdit();
    moveTo(rows_.empty() ? 0 : rows_.size() - 1, rows_.empty(), true);
}

int ClientDataSet::moveBy(int distance)
{
    requireActive();
    finishEdit();
    if (distance == 0)
        return 0;
    const auto from = static_cast<std::int64_t>(current_);
    const auto count = static_cast<std::int64_t>(rows_.size());
    const std::int64_t to = from + distance;
    const std::int64_t reached = std::clamp<std::int64_t>(to, 0, std::max<std::int64_t>(count - 1, 0));
    moveTo(static_cast<std::size_t>(reached), rows_.empty() || to < 0, rows_.empty() || to >= count);
    return static_cast<int>(reached - from);
}

std::uint32_t ClientDataSet::latestVersionOf(std::uint32_t row) const
{
    for (auto next = successor_.find(row); next != successor_.end(); next = successor_.find(row))
        row = next->second;
    return row;
}

std::optional<Bookmark> ClientDataSet::bookmark() const
{
    if (!active() || rows_.empty() || rows_[current_] == kInsertRow)
        return std::nullopt;
    return Bookmark { generation_, rows_[current_] };
}

// A row's latest version is shown unless it was deleted (a merge drops only
// versions that another replaced, or deleted ones).
bool ClientDataSet::bookmarkValid(const Bookmark& bookmark) const
{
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
    const auto found = std::find(rows_.begin(), rows_.end(), latestVersionOf(bookmark.row));
    moveTo(static_cast<std::size_t>(found - rows_.begin()), false, false);
}

} // namespace dravik
