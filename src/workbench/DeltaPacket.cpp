/*
 * Turns the change log's chains into the changes packet and reads old and new values out of it.
 * buildDelta asks netChangeOf about each chain and skips chains whose changes add up to nothing. A
 * modified row is written as its base values followed by its latest ones, which oldValue relies on
 * by reading the record before it. changes_ counts every record except those usUnmodified
 * companions.
 */
#include "workbench/DeltaPacket.h"

#include <algorithm>

namespace dravik {

namespace {

bool sameValues(const RecordView& a, const RecordView& b, std::size_t fieldCount)
{
    for (std::size_t f = 0; f < fieldCount; ++f)
        if (!a.sameValue(f, b))
            return false;
    return true;
}

std::vector<bool> unchangedFields(const RecordView& base, const RecordView& latest, std::size_t fieldCount)
{
    // buildDelta passes the count of the packet's fields, while netChangeOf uses the store
    // layout's field count.
    std::vector<bool> unchanged(fieldCount);
    for (std::size_t f = 0; f < fieldCount; ++f)
        unchanged[f] = latest.sameValue(f, base);
    return unchanged;
}

} // namespace

DeltaPacket::DeltaPacket(std::vector<FieldDef> fields, std::vector<DeltaRecord> records)
    : fields_(std::move(fields))
    , records_(std::move(records))
    , changes_(static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
          [](const DeltaRecord& r) { return r.status != UpdateStatus::usUnmodified; })))
{
}

DeltaValue DeltaPacket::oldValue(std::size_t record, std::size_t field) const
{
    const DeltaRecord& r = records_[record];
    switch (r.status) {
    case UpdateStatus::usModified:
        // The usUnmodified record always sits directly before its usModified one, as buildDelta
        // writes them.
        return { records_[record - 1].values, field };
    case UpdateStatus::usInserted:
        return { RecordView(), field };
    default:
        return { r.values, field };
    }
}

DeltaValue DeltaPacket::newValue(std::size_t record, std::size_t field) const
{
    const DeltaRecord& r = records_[record];
    switch (r.status) {
    case UpdateStatus::usModified:
        // A field marked unchanged reads as unassigned, so only the fields actually altered carry
        // a new value.
        return r.unchanged[field] ? DeltaValue() : DeltaValue(r.values, field);
    case UpdateStatus::usInserted:
        return { r.values, field };
    default:
        return {};
    }
}

NetChange netChangeOf(const ChangeChain& chain, const RowStore& store)
{
    // An insert later deleted nets to none whatever values it held in between.
    if (chain.inserted)
        return chain.deleted ? NetChange::none : NetChange::inserted;
    if (chain.deleted)
        return NetChange::deleted;
    // Modifications that restored every field to its base value net to none and are left out of
    // the packet.
    return sameValues(store.view(chain.base), store.view(chain.latest), store.layout().fieldCount())
        ? NetChange::none
        : NetChange::modified;
}

DeltaPacket buildDelta(const std::vector<FieldDef>& fields, const RowStore& store, const ChangeLog& log)
{
    const std::vector<ChangeChain> chains = log.chains();
    std::vector<DeltaRecord> records;
    for (std::size_t c = 0; c < chains.size(); ++c) {
        const ChangeChain& chain = chains[c];
        switch (netChangeOf(chain, store)) {
        case NetChange::none:
            break;
        case NetChange::inserted:
            // An inserted row carries its latest values, a deleted one its base values, the ones
            // last fetched or merged.
            records.push_back({ UpdateStatus::usInserted, store.view(chain.latest), {}, c });
            break;
        case NetChange::deleted:
            records.push_back({ UpdateStatus::usDeleted, store.view(chain.base), {}, c });
            break;
        case NetChange::modified: {
            const RecordView base = store.view(chain.base);
            const RecordView latest = store.view(chain.latest);
            records.push_back({ UpdateStatus::usUnmodified, base, {}, c });
            records.push_back(
                { UpdateStatus::usModified, latest, unchangedFields(base, latest, fields.size()), c });
            break;
        }
        }
    }
    // Each record keeps its chain index c, so results for a record can be traced back to its
    // chain.
    return { fields, std::move(records) };
}

} // namespace dravik
