// The change log side of the result set: pending changes, Delta, apply, merge, refresh.
#include "workbench/ClientDataSet.h"

#include "workbench/DataSetError.h"

#include <algorithm>

namespace dravik {

std::size_t ClientDataSet::changeCount() const
{
    if (!store_)
        return 0;
    const std::vector<ChangeChain> chains = log_.chains();
    return static_cast<std::size_t>(std::count_if(chains.begin(), chains.end(),
        [&](const ChangeChain& chain) { return netChangeOf(chain, *store_) != NetChange::none; }));
}

DeltaPacket ClientDataSet::Delta() const
{
    return store_ ? buildDelta(fieldDefs_, *store_, log_) : DeltaPacket();
}

int ClientDataSet::apply(int maxErrors)
{
    requireChangeable();
    finishEdit();
    const DeltaPacket delta = Delta();
    if (delta.changeCount() == 0)
        return 0;
    int errorCount = 0;
    const std::optional<ErrorsPacket> errors
        = requireProvider().AS_ApplyUpdates(delta, maxErrors, errorCount);
    if (errors)
        reconcile(delta, *errors);
    else
        mergeChangeLog(); // no row shows differently: observers have nothing to hear
    return errorCount;
}

// A failed change stays pending as it was. Any response but skip aborts: then
// nothing is merged at all; when every error is a skip, the changes without an
// error are merged.
void ClientDataSet::reconcile(const DeltaPacket& delta, const ErrorsPacket& errors)
{
    if (onReconcileError_)
        for (const UpdateErrorRecord& error : errors)
            reportError(delta, error);
    std::vector<bool> keep(log_.chains().size(), false);
    for (const UpdateErrorRecord& error : errors) {
        if (error.response != errorResponse(ResolverResponse::rrSkip) || error.recordNo < 1
            || static_cast<std::size_t>(error.recordNo) > delta.recordCount())
            return;
        keep[delta.record(static_cast<std::size_t>(error.recordNo) - 1).chain] = true;
    }
    mergeChains(keep);
}

void ClientDataSet::reportError(const DeltaPacket& delta, const UpdateErrorRecord& error)
{
    if (error.recordNo < 1 || static_cast<std::size_t>(error.recordNo) > delta.recordCount())
        return;
    ReconcileError report { static_cast<std::size_t>(error.recordNo), UpdateStatus::usModified, error.message,
        error.code, std::nullopt, &delta };
    const DeltaRecord& record = report.record();
    report.kind = record.status;
    if (record.status != UpdateStatus::usDeleted) {
        const ChangeChain chain = log_.chains()[record.chain];
        const auto row = std::find(rows_.begin(), rows_.end(), chain.latest);
        if (row != rows_.end())
            report.position = static_cast<std::size_t>(row - rows_.begin());
    }
    onReconcileError_(report);
}

void ClientDataSet::mergeChangeLog()
{
    mergeChains(std::vector<bool>(log_.chains().size(), false));
}

// Versions that a merged change replaced or deleted are dropped; the latest
// version of a row that remains becomes its fetched version.
void ClientDataSet::mergeChains(const std::vector<bool>& keep)
{
    const std::vector<ChangeChain> chains = log_.chains();
    std::vector<std::size_t> merged;
    for (std::size_t c = 0; c < chains.size(); ++c) {
        if (keep[c])
            continue;
        for (std::size_t e : chains[c].entries) {
            const ChangeEntry& entry = log_.entries()[e];
            store_->setStatus(entry.version, rowstatus::kDropped);
            if (entry.replaced != kNoRow)
                store_->setStatus(entry.replaced, rowstatus::kDropped);
        }
        if (!chains[c].deleted)
            store_->setStatus(chains[c].latest, rowstatus::kUnchanged);
        merged.push_back(c);
    }
    log_.removeChains(merged);
}

void ClientDataSet::refresh()
{
    requireChangeable();
    finishEdit();
    if (changeCount() > 0)
        throw EDataSetError("Must apply updates before refreshing data");
    const std::size_t position = current_;
    RecordSink sink(fieldDefs_, rowOrder_.keys());
    opening_ = false;
    load(sink, grReset);
    moveTo(rows_.empty() ? 0 : std::min(position, rows_.size() - 1), rows_.empty(), rows_.empty());
}

} // namespace dravik
