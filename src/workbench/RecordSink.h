#pragma once

#include "workbench/DefaultOrder.h"
#include "workbench/FieldDef.h"
#include "workbench/KeptParam.h"
#include "workbench/RecordWriter.h"
#include "workbench/RowHandOver.h"
#include "workbench/RowStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dravik {

// What a provider fills when it delivers rows: the field descriptions (only when
// asked for metadata), the dataset attributes in arrival order, then the rows,
// each filled through the typed setters of the writer that appendRow returns.
// Values go straight into the result set's store.
//
// With a hand-over, the rows go on to the result set's thread while they
// arrive: in batches of at most kBatchRows, and at least every kHandOverPeriod
// while rows come slowly. The sink checks, batch by batch, whether the rows
// arrive in their default order, so that the end of the load needs no pass
// over them on the result set's thread.
class RecordSink {
public:
    RecordSink() = default;
    // Rows for fields that are already known (a refresh): setFields is refused.
    RecordSink(std::vector<FieldDef> fields, std::vector<SortField> orderKeys);

    void setFields(std::vector<FieldDef> fields);
    void addParam(KeptParam param);

    // Told the number of rows delivered so far, when the provider starts and
    // after every batch of rows. It may throw to stop the delivery: the
    // provider then passes the error on, as any other failure.
    using Progress = std::function<void(std::uint32_t rows)>;
    static constexpr std::uint32_t kBatchRows = 512;
    static constexpr std::int64_t kHandOverPeriodMs = 100;
    void setProgress(Progress progress) { progress_ = std::move(progress); }
    void reportProgress()
    {
        if (progress_)
            progress_(rowCount());
    }
    // Not owned; set before the provider starts.
    void setHandOver(RowHandOver* handOver) { handOver_ = handOver; }
    // The most bytes the store may take (0: no limit); past it, EStoreLimit.
    void setByteLimit(std::size_t bytes)
    {
        byteLimit_ = bytes;
        if (store_)
            store_->setByteLimit(bytes);
    }

    // A new row, every field null; fill it before the next appendRow.
    RecordWriter appendRow()
    {
        if (!store_)
            noFields();
        const std::uint32_t size = store_->size();
        filled_ = size;
        if (size % kBatchRows == 0 && size > 0)
            batchDone();
        else if (handOver_ && filled_ > handed_ && handOverDue())
            handOverRows();
        return store_->appendRow();
    }
    // The row appendRow gave is complete: a failure from here on keeps it.
    void rowFilled() { filled_ = store_->size(); }

    // The provider has ended, whole or not: the rows filled so far go over in
    // the last batch, with their order when it differs from arrival; the sink
    // then lets go of them.
    void endOfRows(bool whole);
    bool inDefaultOrder() const { return inOrder_; }

    bool hasFields() const { return store_ != nullptr; }
    const std::vector<FieldDef>& fields() const { return fields_; }
    const std::vector<KeptParam>& params() const { return params_; }
    std::uint32_t rowCount() const { return store_ ? store_->size() : 0; }

private:
    [[noreturn]] static void noFields();
    void batchDone();
    bool handOverDue() const;
    void handOverRows(bool last = false);
    void checkArrivalOrder();
    std::vector<std::uint32_t> defaultOrder() const;

    std::vector<FieldDef> fields_;
    std::vector<KeptParam> params_;
    std::unique_ptr<RowStore> store_;
    bool fieldsFixed_ = false;
    Progress progress_;

    RowHandOver* handOver_ = nullptr;
    std::size_t byteLimit_ = 0;
    std::uint32_t filled_ = 0; // rows complete
    std::uint32_t handed_ = 0; // rows handed over
    bool fieldsHanded_ = false;
    std::int64_t nextHandOverMs_ = 0;
    std::optional<RowOrder> order_; // once the fields and the keys are known
    std::vector<SortField> orderKeys_;
    std::uint32_t checked_ = 0; // rows whose place in the order is checked
    bool inOrder_ = true;
};

} // namespace dravik
