/*
 * Presents an open result set to the packet builder as packet rows, cells and a change log. The
 * constructor builds the maps once: listed stored versions, the grid's order without the row being
 * inserted, and modified versions to the versions they replaced. After that, rowCount,
 * rowInDefaultOrder, rowStatus and cell translate packet rows to stored rows through storedRow,
 * and changeLog translates the other way through packetRow. Each cell is encoded on demand;
 * fixed-size values are written into one shared scratch buffer.
 */
#include "report/ClientDataSetPacketSource.h"

#include "packet/PacketFormat.h"
#include "packet/PacketValues.h"
#include "report/FieldTypeWord.h"
#include "report/PacketColumnName.h"
#include "workbench/DataSetError.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>

namespace dravik {

namespace {

const RowStore& storeOf(const ClientDataSet& data)
{
    // This runs in the constructor's initializer list, so a closed result set throws before store_
    // is bound to anything.
    if (!data.store())
        throw EDataSetError("Cannot perform this operation on a closed dataset");
    return *data.store();
}

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

std::uint16_t attributesOf(const FieldDef& field)
{
    return static_cast<std::uint16_t>((field.visible ? 0 : attribute::kHidden)
        | (field.readOnly ? attribute::kReadOnly : 0) | (field.required ? attribute::kRequired : 0));
}

int subtypeOf(const FieldDef& field)
{
    constexpr int kFixedChar = 31;
    // A fixed-length string keeps the kind ftString, so only its flag gives it the subtype number
    // of ftFixedChar instead of subtypeNumberOf's 0 for ftString.
    return field.type == FieldType::ftString && field.fixedLength ? kFixedChar : subtypeNumberOf(field.type);
}

std::int32_t milliseconds(std::uint32_t ticks)
{
    return static_cast<std::int32_t>(ticks / (kTicksPerSecond / 1000));
}

} // namespace

ClientDataSetPacketSource::ClientDataSetPacketSource(const ClientDataSet& data, const CodePage* codePage)
    : data_(data)
    , codePage_(codePage)
    , store_(storeOf(data))
    , order_(&data.rowOrder())
{
    const auto listed
        = [this](std::uint32_t version) { return (store_.status(version) & rowstatus::kDropped) == 0; };
    std::uint32_t row = 0;
    // Scans for the first dropped version. When there is none, rows_ stays empty and packet rows
    // equal stored rows. Otherwise rows_ holds every listed version in ascending order; for
    // example, with version 2 of 5 dropped it holds {0,1,3,4}.
    while (row < store_.size() && listed(row))
        ++row;
    allListed_ = row == store_.size();
    if (!allListed_) {
        rows_.resize(row);
        std::iota(rows_.begin(), rows_.end(), 0u);
        for (; row < store_.size(); ++row)
            if (listed(row))
                rows_.push_back(row);
    }
    // When the grid's order holds kNoRow, the row being inserted, a copy without it replaces the
    // order, so that no position maps to a missing stored row.
    if (std::find(order_->begin(), order_->end(), kNoRow) != order_->end()) {
        std::copy_if(order_->begin(), order_->end(), std::back_inserter(ownOrder_),
            [](std::uint32_t stored) { return stored != kNoRow; });
        order_ = &ownOrder_;
    }
    // Only entries whose flags equal kModified exactly are kept, and blobNotChanged reads them.
    for (const ChangeEntry& entry : data.changeLog().entries())
        if (entry.flags == rowstatus::kModified)
            replaced_[entry.version] = entry.replaced;
}

std::uint32_t ClientDataSetPacketSource::storedRow(std::size_t row) const
{
    return allListed_ ? static_cast<std::uint32_t>(row) : rows_[row];
}

std::uint32_t ClientDataSetPacketSource::packetRow(std::uint32_t stored) const
{
    if (allListed_)
        return stored;
    // This is a binary search over the ascending rows_. With {0,1,3,4}, stored row 3 gives packet
    // row 2.
    return static_cast<std::uint32_t>(std::lower_bound(rows_.begin(), rows_.end(), stored) - rows_.begin());
}

std::vector<SourceColumn> ClientDataSetPacketSource::columns() const
{
    std::vector<SourceColumn> columns;
    std::vector<std::string> names;
    for (const FieldDef& field : data_.fieldDefs()) {
        const bool decimal = field.type == FieldType::ftBCD || field.type == FieldType::ftFMTBcd;
        columns.push_back({ field.name, field.type, decimal ? field.precision : field.size, field.scale,
            subtypeOf(field), CalculatedKind::None, attributesOf(field), {} });
        names.push_back(field.name);
    }
    const auto tooLong = [](const std::string& name) { return name.size() > packetlayout::kMaxColumnName; };
    if (std::any_of(names.begin(), names.end(), tooLong)) {
        const CodePage locale = codePage_ ? CodePage(codePage_->codeSet()) : CodePage::system({});
        names = packetColumnNames(names, locale);
        for (std::size_t i = 0; i < columns.size(); ++i)
            columns[i].name = names[i];
    }
    return columns;
}

std::vector<PacketParameter> ClientDataSetPacketSource::datasetParameters() const
{
    std::vector<PacketParameter> parameters;
    for (const KeptParam& param : data_.params()) {
        const auto value = bytesOf(param.value);
        parameters.push_back({ param.name, param.typeWord, { value.begin(), value.end() } });
    }
    return parameters;
}

std::size_t ClientDataSetPacketSource::rowCount() const
{
    // With no pending change, rows are counted in the grid's order. Otherwise every listed version
    // is counted, which build then walks in physical order.
    return data_.changeLog().empty() ? order_->size() : allListed_ ? store_.size() : rows_.size();
}

std::size_t ClientDataSetPacketSource::rowInDefaultOrder(std::size_t position) const
{
    return packetRow((*order_)[position]);
}

std::uint8_t ClientDataSetPacketSource::rowStatus(std::size_t row) const
{
    return store_.status(storedRow(row));
}

std::vector<ChangeLogEntry> ClientDataSetPacketSource::changeLog() const
{
    std::vector<ChangeLogEntry> log;
    for (const ChangeEntry& entry : data_.changeLog().entries())
        log.push_back({ packetRow(entry.version) + 1,
            entry.replaced == kNoRow ? 0 : packetRow(entry.replaced) + 1, entry.flags });
    return log;
}

bool ClientDataSetPacketSource::blobNotChanged(std::uint32_t row, std::size_t column) const
{
    // Only a BLOB column of a row whose status has the modified bit can be reported as not
    // changed.
    if (!isBlobType(data_.fieldDefs()[column].type) || (store_.status(row) & rowstatus::kModified) == 0)
        return false;
    const auto earlier = replaced_.find(row);
    if (earlier == replaced_.end())
        return false;
    const RecordView before = store_.view(earlier->second);
    // The cell counts as unchanged only when the replaced version held a non-null value with the
    // very same bytes handle. A null earlier value makes the new value go out in full.
    return !before.isNull(column) && before.bytesHandle(column) == store_.view(row).bytesHandle(column);
}

PacketCell ClientDataSetPacketSource::cell(std::size_t row, std::size_t column)
{
    const std::uint32_t stored = storedRow(row);
    const RecordView record = store_.view(stored);
    // Null is checked before not-changed, so a BLOB that became null goes out as null.
    if (record.isNull(column))
        return {};
    if (blobNotChanged(stored, column))
        return { CellState::NotChanged, {} };
    return encoded(record, column);
}

template <typename T> PacketCell ClientDataSetPacketSource::scratchValue(T value)
{
    // The returned bytes point into scratch_. They hold only until the next cell call on this
    // source, and T must fit in its 18 bytes.
    const auto bytes = littleEndian(value);
    std::memcpy(scratch_.data(), bytes.data(), bytes.size());
    return { CellState::Value, { scratch_.data(), bytes.size() } };
}

PacketCell ClientDataSetPacketSource::encoded(const RecordView& record, std::size_t column)
{
    const FieldDef& field = data_.fieldDefs()[column];
    switch (store_.layout().kind(column)) {
    case StorageKind::int16:
        return scratchValue(static_cast<std::int16_t>(record.asInt64(column)));
    // typeWordOf gives ftWord an Int word 2 bytes wide, so the value is narrowed to match that
    // width.
    case StorageKind::int32: // a word goes out as "i2"
        if (field.type == FieldType::ftWord)
            return scratchValue(static_cast<std::int16_t>(record.asInt64(column)));
        return scratchValue(static_cast<std::int32_t>(record.asInt64(column)));
    case StorageKind::int64:
        return scratchValue(record.asInt64(column));
    case StorageKind::float64:
        return scratchValue(record.asDouble(column));
    case StorageKind::scaled64:
        // encodeDecimal fills all 18 bytes of scratch_, the in-row size of every decimal.
        scratch_ = encodeDecimal(record.asInt64(column), field.precision, field.scale);
        return { CellState::Value, { scratch_.data(), scratch_.size() } };
    case StorageKind::date:
        return scratchValue(record.asDate(column));
    case StorageKind::time:
        return scratchValue(milliseconds(record.asTime(column)));
    case StorageKind::timeStamp:
        return encodedTimeStamp(record, column);
    case StorageKind::bytes:
        // The span points into the record's own storage, not into scratch_.
        return { CellState::Value, bytesOf(record.asBytes(column)) };
    case StorageKind::none:
        // A column with no storage kind goes out as a null cell.
        break;
    }
    return {};
}

PacketCell ClientDataSetPacketSource::encodedTimeStamp(const RecordView& record, std::size_t column)
{
    const DayTicks stamp = record.asTimeStamp(column);
    if (data_.fieldDefs()[column].type == FieldType::ftDateTime)
        return scratchValue(dateTimeValue(stamp.day, milliseconds(stamp.ticks)));
    const CivilDate date = civilDate(stamp.day);
    // For example, 13:05:07 gives seconds 47107: hours 47107/3600 = 13, minutes 785 % 60 = 5,
    // seconds 7.
    const std::uint32_t seconds = stamp.ticks / kTicksPerSecond;
    const auto bytes = encodeSqlTimeStamp({ static_cast<std::int16_t>(date.year),
        static_cast<std::uint16_t>(date.month), static_cast<std::uint16_t>(date.day),
        static_cast<std::uint16_t>(seconds / 3600), static_cast<std::uint16_t>(seconds / 60 % 60),
        static_cast<std::uint16_t>(seconds % 60), stamp.ticks % kTicksPerSecond / (kTicksPerSecond / 1000) });
    std::memcpy(scratch_.data(), bytes.data(), bytes.size());
    return { CellState::Value, { scratch_.data(), bytes.size() } };
}

} // namespace dravik
