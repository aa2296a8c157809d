#pragma once

#include "packet/PacketCell.h"
#include "packet/PacketParameter.h"
#include "workbench/FieldType.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dravik {

enum class CalculatedKind : std::uint8_t { None = 0, Calculated = 1, InternallyCalculated = 2 };

// A column of the result set as the packet builder reads it: the builder
// derives the type word and the field-level parameters from it.
struct SourceColumn {
    std::string name;
    FieldType kind = FieldType::ftUnknown;
    int units = 0; // size; precision for the decimal kinds
    int scale = 0;
    int subtype = 0; // see subtypeNumberOf
    CalculatedKind calculated = CalculatedKind::None;
    std::uint16_t attributes = 0;
    std::vector<PacketParameter> parameters; // kept, in arrival order
};

// One pending change: row numbers count from 1 in physical order.
struct ChangeLogEntry {
    std::uint32_t row = 0;
    std::uint32_t replaces = 0; // 0: none
    std::uint32_t flags = 0;
};

// What a result set shows the packet builder. Rows are numbered from 0 in
// physical order (the order in which they were added).
class PacketSource {
public:
    virtual ~PacketSource() = default;

    virtual std::vector<SourceColumn> columns() const = 0;
    // Kept dataset-level parameters, in arrival order.
    virtual std::vector<PacketParameter> datasetParameters() const = 0;
    virtual std::size_t rowCount() const = 0;
    // The physical row at this position of the order in which the grid shows rows.
    virtual std::size_t rowInDefaultOrder(std::size_t position) const = 0;
    virtual std::uint8_t rowStatus(std::size_t row) const = 0;
    // The value in packet encoding (see PacketValues.h); the bytes stay valid
    // until the next call. A "string" value may carry bytes after a zero byte.
    virtual PacketCell cell(std::size_t row, std::size_t column) = 0;
    virtual std::vector<ChangeLogEntry> changeLog() const = 0;
};

} // namespace dravik
