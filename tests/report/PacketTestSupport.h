/*
 * A PacketSource for tests that serves columns, dataset parameters, rows, statuses and a change
 * log from plain public vectors, with helpers that build cells and columns. A cell defaults to the
 * null state; value, text and unchanged make the other states.
 */
#pragma once

#include "PacketBytes.h"
#include "report/PacketSource.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravik::test {

struct TestCell {
    CellState state = CellState::Null;
    Bytes bytes;
};

inline TestCell value(Bytes bytes)
{
    return { CellState::Value, std::move(bytes) };
}
inline TestCell text(std::string_view s)
{
    return value(ascii(s));
}
inline TestCell null()
{
    return {};
}
inline TestCell unchanged()
{
    return { CellState::NotChanged, {} };
}

struct TestRow {
    std::uint8_t status = 0;
    std::vector<TestCell> cells;
};

// Scale defaults to 0; callers pass a string width, or a decimal precision and scale, through
// `units` and `scale`.
inline SourceColumn column(std::string name, FieldType kind, int units = 0, int scale = 0)
{
    SourceColumn c;
    c.name = std::move(name);
    c.kind = kind;
    c.units = units;
    c.scale = scale;
    return c;
}

// A result set as plain tables.
class TestSource : public PacketSource {
public:
    std::vector<SourceColumn> cols;
    std::vector<PacketParameter> params;
    std::vector<TestRow> rows;
    std::vector<std::size_t> order; // empty: physical order
    std::vector<ChangeLogEntry> log;

    std::vector<SourceColumn> columns() const override { return cols; }
    std::vector<PacketParameter> datasetParameters() const override { return params; }
    std::size_t rowCount() const override { return rows.size(); }
    // When `order` is set, position p maps to the physical row order[p]; at() throws on a position
    // past its end.
    std::size_t rowInDefaultOrder(std::size_t position) const override
    {
        return order.empty() ? position : order.at(position);
    }
    std::uint8_t rowStatus(std::size_t row) const override { return rows.at(row).status; }
    // Returns the stored state and bytes; at() throws for a row or column that does not exist.
    PacketCell cell(std::size_t row, std::size_t col) override
    {
        const TestCell& c = rows.at(row).cells.at(col);
        return { c.state, c.bytes };
    }
    std::vector<ChangeLogEntry> changeLog() const override { return log; }
};

} // namespace dravik::test
