#pragma once

#include "workbench/FieldDef.h"
#include "workbench/KeptParam.h"
#include "workbench/RowStore.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace dravik {

// What one hand-over of a load brings to the result set's thread.
struct LoadBatch {
    bool first = false; // fields and params come with it
    std::vector<FieldDef> fields;
    std::vector<KeptParam> params;
    RowStore::Batch rows;
    bool last = false;
    // The last batch only: the rows in the default order, when they did not
    // arrive in it (sorted on the load's thread, so the window need not).
    std::optional<std::vector<std::uint32_t>> order;
};

// The one place where a load's thread and the result set's thread meet: the
// load pushes batches, the result set takes them. Only the queue of batches is
// shared; the rows in them belong to whoever holds the batch.
class RowHandOver {
public:
    // `arrived` runs on the load's thread whenever a batch lands in an empty
    // queue: the result set's thread should come and take it.
    explicit RowHandOver(std::function<void()> arrived);

    void push(LoadBatch batch);
    std::vector<LoadBatch> takeAll();

private:
    std::mutex mutex_;
    std::vector<LoadBatch> queue_;
    std::function<void()> arrived_;
};

} // namespace dravik
