#pragma once

#include "workbench/FieldDef.h"
#include "workbench/KeptParam.h"
#include "workbench/RecordWriter.h"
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
class RecordSink {
public:
    RecordSink() = default;
    // Rows for fields that are already known (a refresh): setFields is refused.
    explicit RecordSink(std::vector<FieldDef> fields);

    void setFields(std::vector<FieldDef> fields);
    void addParam(KeptParam param);

    // Told the number of rows delivered so far, when the provider starts and
    // after every batch of rows. It may throw to stop the delivery: the
    // provider then passes the error on, as any other failure.
    using Progress = std::function<void(std::uint32_t rows)>;
    static constexpr std::uint32_t kBatchRows = 512;
    void setProgress(Progress progress) { progress_ = std::move(progress); }
    void reportProgress()
    {
        if (progress_)
            progress_(rowCount());
    }

    // A new row, every field null; fill it before the next appendRow.
    RecordWriter appendRow()
    {
        if (!store_)
            noFields();
        if (progress_ && store_->size() % kBatchRows == 0 && store_->size() > 0)
            progress_(store_->size());
        return store_->appendRow();
    }

    bool hasFields() const { return store_ != nullptr; }
    const std::vector<FieldDef>& fields() const { return fields_; }
    const std::vector<KeptParam>& params() const { return params_; }
    std::uint32_t rowCount() const { return store_ ? store_->size() : 0; }

    // What the result set takes over once the provider is done.
    struct Result {
        std::vector<FieldDef> fields;
        std::vector<KeptParam> params;
        std::unique_ptr<RowStore> store;
    };
    Result take();

private:
    [[noreturn]] static void noFields();

    std::vector<FieldDef> fields_;
    std::vector<KeptParam> params_;
    std::unique_ptr<RowStore> store_;
    bool fieldsFixed_ = false;
    Progress progress_;
};

} // namespace dravik
