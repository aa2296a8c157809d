/*
 * Encodes and decodes the default-order attribute and orders the rows of a RowStore by it.
 * defaultOrderParam and defaultOrderFields are inverse on field numbers: key index 0 ascending
 * becomes 0x0001, index 2 descending 0x8003. RowOrder compares two records key by key, and sort,
 * positionOf and placeOf all work over a vector of physical row numbers kept sorted by that
 * comparison.
 */
#include "workbench/DefaultOrder.h"

#include <algorithm>

namespace dravik {

namespace {

constexpr std::uint16_t kDescendingBit = 0x8000;
constexpr std::uint16_t kNumberMask = 0x3FFF; // bit 14 marks a case-insensitive key, which no result gets

template <typename T> int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Low byte first; the value's bits above 16 are dropped.
void putUint16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

std::uint32_t getUint16(std::string_view in, std::size_t at)
{
    return static_cast<unsigned char>(in[at])
        | (static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + 1])) << 8);
}

} // namespace

KeptParam defaultOrderParam(std::span<const SortField> keys)
{
    KeptParam param { std::string(kDefaultOrderName), kDefaultOrderTypeWord, {} };
    for (const SortField& key : keys)
        putUint16(
            param.value, static_cast<std::uint32_t>(key.index + 1) | (key.descending ? kDescendingBit : 0));
    return param;
}

std::vector<SortField> defaultOrderFields(const KeptParam& param, std::size_t fieldCount)
{
    std::vector<SortField> keys;
    // A trailing odd byte is ignored.
    for (std::size_t at = 0; at + 2 <= param.value.size(); at += 2) {
        const std::uint32_t element = getUint16(param.value, at);
        // The mask strips bits 15 and 14 before the range check, so 0x8000 (number 0) or a number
        // above fieldCount gives no key.
        const std::size_t number = element & kNumberMask;
        if (number >= 1 && number <= fieldCount)
            keys.push_back({ number - 1, (element & kDescendingBit) != 0 });
    }
    return keys;
}

RowOrder::RowOrder(const std::vector<FieldDef>& fields, std::vector<SortField> keys)
    : keys_(std::move(keys))
{
    // Every key index must name one of the fields; it is used unchecked here and in compareKey.
    for (const SortField& key : keys_)
        text_.push_back(isTextType(fields[key.index].type));
}

int RowOrder::compareKey(std::size_t key, const RecordView& a, const RecordView& b) const
{
    const std::size_t f = keys_[key].index;
    const bool nullA = a.isNull(f);
    const bool nullB = b.isNull(f);
    if (nullA || nullB)
        return threeWay(!nullA, !nullB);
    switch (a.layout()->kind(f)) {
    case StorageKind::float64:
        return threeWay(a.asDouble(f), b.asDouble(f));
    case StorageKind::timeStamp:
        return threeWay(a.asTimeStamp(f), b.asTimeStamp(f));
    case StorageKind::bytes:
        return text_[key] ? collation_.compare(a.asBytes(f), b.asBytes(f))
                          : a.asBytes(f).compare(b.asBytes(f));
    case StorageKind::none:
        return 0;
    default:
        // Every kind not listed above, dates and times included, is compared as its 64-bit
        // integer.
        return threeWay(a.asInt64(f), b.asInt64(f));
    }
}

int RowOrder::compare(const RecordView& a, const RecordView& b) const
{
    for (std::size_t key = 0; key < keys_.size(); ++key)
        if (const int order = compareKey(key, a, b))
            return keys_[key].descending ? (order < 0 ? 1 : -1) : order;
    return 0;
}

bool RowOrder::before(const RowStore& store, std::uint32_t a, std::uint32_t b) const
{
    const int order = compare(store.view(a), store.view(b));
    // Ties go by physical row number, so two distinct rows never compare equal and the order is
    // strict and total.
    return order < 0 || (order == 0 && a < b);
}

void RowOrder::sort(const RowStore& store, std::vector<std::uint32_t>& rows) const
{
    if (keys_.empty())
        return;
    const auto less = [&](std::uint32_t a, std::uint32_t b) { return before(store, a, b); };
    // Rows of an ORDER BY usually arrive in order already: one pass finds out.
    if (std::is_sorted(rows.begin(), rows.end(), less))
        return;
    std::sort(rows.begin(), rows.end(), less);
}

std::size_t RowOrder::positionOf(
    const RowStore& store, const std::vector<std::uint32_t>& rows, std::uint32_t row) const
{
    // Needs rows sorted by sort; thanks to the tie-break the lower bound is the row's own position
    // when it is present.
    const auto found = std::lower_bound(
        rows.begin(), rows.end(), row, [&](std::uint32_t a, std::uint32_t b) { return before(store, a, b); });
    return static_cast<std::size_t>(found - rows.begin());
}

std::size_t RowOrder::placeOf(
    const RowStore& store, const std::vector<std::uint32_t>& rows, std::size_t position) const
{
    const RecordView changed = store.view(rows[position]);
    // Example: keys 1, 3, 5, 7 with position 1 changed to 6. No earlier row is not less, so the
    // search moves on past the position: 5 is less and 7 is not, giving index 3, minus 1 for the
    // row itself, so 2. Changed to 0 instead, the earlier search stops at index 0.
    const auto before = [&](std::uint32_t other) { return compare(store.view(other), changed) < 0; };
    const auto split = rows.begin() + static_cast<std::ptrdiff_t>(position);
    // The rows before the position are searched first; if any of them is not less than the changed
    // row, it moves up to the first such one.
    const auto earlier = std::partition_point(rows.begin(), split, before);
    if (earlier != split)
        return static_cast<std::size_t>(earlier - rows.begin());
    return static_cast<std::size_t>(std::partition_point(split + 1, rows.end(), before) - rows.begin()) - 1;
}

} // namespace dravik
