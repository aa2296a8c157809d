#include "workbench/RecordSink.h"

#include "workbench/DataSetError.h"

#include <algorithm>
#include <numeric>
#include <time.h>

namespace dravik {

namespace {

// The coarse clock costs a few nanoseconds, so every row may ask it; its few
// milliseconds of resolution are plenty for a period of 100 ms.
std::int64_t coarseMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

RecordSink::RecordSink(std::vector<FieldDef> fields, std::vector<SortField> orderKeys)
    : orderKeys_(std::move(orderKeys))
{
    setFields(std::move(fields));
    fieldsFixed_ = true;
    fieldsHanded_ = true; // the result set has them
}

void RecordSink::setFields(std::vector<FieldDef> fields)
{
    if (fieldsFixed_ || (store_ && store_->size() > 0))
        throw EDataSetError("Field descriptions cannot change while rows are delivered");
    fields_ = std::move(fields);
    store_ = std::make_unique<RowStore>(fields_);
    store_->setByteLimit(byteLimit_);
    order_.reset();
}

void RecordSink::addParam(KeptParam param)
{
    if (param.name == kDefaultOrderName)
        orderKeys_ = defaultOrderFields(param, fields_.size());
    params_.push_back(std::move(param));
}

void RecordSink::noFields()
{
    throw EDataSetError("Rows delivered before the field descriptions");
}

void RecordSink::batchDone()
{
    if (progress_)
        progress_(store_->size());
    if (handOver_)
        handOverRows();
}

bool RecordSink::handOverDue() const
{
    return coarseMilliseconds() >= nextHandOverMs_;
}

void RecordSink::handOverRows(bool last)
{
    if (!store_)
        return;
    checkArrivalOrder();
    LoadBatch batch;
    if (!fieldsHanded_) {
        batch.first = true;
        batch.fields = fields_;
        batch.params = params_;
        fieldsHanded_ = true;
    }
    if (last)
        store_->trim();
    batch.rows = store_->handOver(filled_);
    handed_ = filled_;
    batch.last = last;
    if (last && !inOrder_)
        batch.order = defaultOrder();
    handOver_->push(std::move(batch));
    nextHandOverMs_ = coarseMilliseconds() + kHandOverPeriodMs;
}

// Each row against the one before it, once: rows an ORDER BY sent in the
// order kept need no sort.
void RecordSink::checkArrivalOrder()
{
    if (!inOrder_ || orderKeys_.empty())
        return;
    if (!order_)
        order_.emplace(fields_, orderKeys_);
    for (std::uint32_t row = std::max(checked_, 1u); row < filled_; ++row)
        if (order_->compare(store_->view(row - 1), store_->view(row)) > 0) {
            inOrder_ = false;
            return;
        }
    checked_ = filled_;
}

std::vector<std::uint32_t> RecordSink::defaultOrder() const
{
    std::vector<std::uint32_t> rows(filled_);
    std::iota(rows.begin(), rows.end(), 0u);
    order_->sort(*store_, rows);
    return rows;
}

void RecordSink::endOfRows(bool whole)
{
    if (whole && store_)
        filled_ = store_->size();
    if (!handOver_)
        return;
    handOverRows(true);
    // The result set's store holds every row now; letting go of the blocks
    // here spares the result set's thread a pass over them.
    store_.reset();
}

} // namespace dravik
