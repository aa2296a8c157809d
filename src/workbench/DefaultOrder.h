#pragma once

#include "workbench/FieldDef.h"
#include "workbench/KeptParam.h"
#include "workbench/RowStore.h"
#include "workbench/SortFields.h"
#include "workbench/TextCollation.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace dravik {

inline constexpr std::string_view kDefaultOrderName = "DEFAULT_ORDER";
inline constexpr std::uint32_t kDefaultOrderTypeWord = 0x00820002; // array of "ui2"

// The "DEFAULT_ORDER" attribute of the keys: an array of 16-bit field numbers
// from 1, bit 15 set for a descending field.
KeptParam defaultOrderParam(std::span<const SortField> keys);

// The keys of a "DEFAULT_ORDER" attribute; numbers beyond the fields are left out.
std::vector<SortField> defaultOrderFields(const KeptParam& param, std::size_t fieldCount);

// Compares rows by the default order: the first key, then the next between rows
// equal in the earlier ones. Null sorts before every value; text by collation;
// numbers, dates and times by value; bytes as unsigned bytes.
class RowOrder {
public:
    RowOrder() = default;
    RowOrder(const std::vector<FieldDef>& fields, std::vector<SortField> keys);

    bool empty() const { return keys_.empty(); }
    const std::vector<SortField>& keys() const { return keys_; }

    int compare(const RecordView& a, const RecordView& b) const;

    // Rows equal in every key keep their physical order, so that each row has
    // exactly one place: positionOf finds it by halving.
    void sort(const RowStore& store, std::vector<std::uint32_t>& rows) const;
    std::size_t positionOf(
        const RowStore& store, const std::vector<std::uint32_t>& rows, std::uint32_t row) const;

    // Where the row at a position of sorted rows belongs once it changed: its
    // position among the others (itself left out), before any equal one.
    std::size_t placeOf(
        const RowStore& store, const std::vector<std::uint32_t>& rows, std::size_t position) const;

private:
    int compareKey(std::size_t key, const RecordView& a, const RecordView& b) const;
    bool before(const RowStore& store, std::uint32_t a, std::uint32_t b) const;

    std::vector<SortField> keys_;
    std::vector<bool> text_; // per key: compared by collation
    TextCollation collation_;
};

} // namespace dravik
