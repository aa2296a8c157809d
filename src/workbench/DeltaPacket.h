#pragma once

#include "workbench/ChangeLog.h"
#include "workbench/FieldDef.h"
#include "workbench/RecordView.h"
#include "workbench/RowStore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dravik {

// Update status of a record of the changes packet.
enum class UpdateStatus : std::uint8_t {
    usUnmodified, // the values as last fetched or merged of a modified row
    usModified,
    usInserted,
    usDeleted,
};

// A field's old or new value read through a changed record: unassigned (neither
// null nor a value: a modified row's field marked unchanged), null, or a value.
class DeltaValue {
public:
    enum class State : std::uint8_t { unassigned, null, value };

    DeltaValue() = default;
    DeltaValue(const RecordView& record, std::size_t field)
        : record_(record)
        , field_(field)
        , state_(record.isNull(field) ? State::null : State::value)
    {
    }

    State state() const { return state_; }
    bool isUnassigned() const { return state_ == State::unassigned; }
    bool isNull() const { return state_ == State::null; }

    std::int64_t asInt64() const { return record_.asInt64(field_); }
    double asDouble() const { return record_.asDouble(field_); }
    std::string_view asBytes() const { return record_.asBytes(field_); }
    std::int32_t asDate() const { return record_.asDate(field_); }
    std::uint32_t asTime() const { return record_.asTime(field_); }
    DayTicks asTimeStamp() const { return record_.asTimeStamp(field_); }

private:
    RecordView record_;
    std::size_t field_ = 0;
    State state_ = State::unassigned;
};

struct DeltaRecord {
    UpdateStatus status;
    RecordView values;
    std::vector<bool> unchanged; // usModified: fields whose latest value equals the fetched one
    std::size_t chain; // the row's chain, an index into ChangeLog::chains()
};

// The changes packet `Delta`: one entry per row with a net change, in the order
// of each row's first pending change. A modified row gives two records, its
// fetched values (usUnmodified) directly followed by its latest (usModified).
// Its record views point into the result set's store: valid while the result
// set stays open and unchanged.
class DeltaPacket {
public:
    DeltaPacket() = default;
    DeltaPacket(std::vector<FieldDef> fields, std::vector<DeltaRecord> records);

    const std::vector<FieldDef>& fields() const { return fields_; }
    std::size_t recordCount() const { return records_.size(); }
    const DeltaRecord& record(std::size_t index) const { return records_[index]; }
    UpdateStatus status(std::size_t index) const { return records_[index].status; }

    // The fetched value (null for an inserted row).
    DeltaValue oldValue(std::size_t record, std::size_t field) const;
    // The latest value (unassigned where unchanged, and for deleted and old records).
    DeltaValue newValue(std::size_t record, std::size_t field) const;

    // Rows with a net change: a modified row's two records count once.
    std::size_t changeCount() const { return changes_; }

private:
    std::vector<FieldDef> fields_;
    std::vector<DeltaRecord> records_;
    std::size_t changes_ = 0;
};

enum class NetChange : std::uint8_t { none, modified, inserted, deleted };

// What the chain's entries add up to: an insertion later deleted, or
// modifications that gave every field back its fetched value, are none.
NetChange netChangeOf(const ChangeChain& chain, const RowStore& store);

DeltaPacket buildDelta(const std::vector<FieldDef>& fields, const RowStore& store, const ChangeLog& log);

} // namespace dravik
