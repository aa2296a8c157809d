#pragma once

#include "report/PacketSource.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravik::test {

using Bytes = std::vector<std::uint8_t>;

// "96 19 E0 BD" to bytes; blanks and line breaks are ignored.
inline Bytes hexBytes(std::string_view text)
{
    Bytes bytes;
    std::string digits;
    for (char c : text) {
        if (c == ' ' || c == '\n')
            continue;
        digits += c;
        if (digits.size() == 2) {
            bytes.push_back(std::uint8_t(std::stoul(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

inline std::string hexOf(std::span<const std::uint8_t> bytes)
{
    std::string text;
    char digits[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", b);
        text += digits;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

inline Bytes ascii(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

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

inline PacketColumn column(std::string name, FieldType kind, int units = 0, int scale = 0)
{
    PacketColumn c;
    c.name = std::move(name);
    c.kind = kind;
    c.units = units;
    c.scale = scale;
    return c;
}

// A result set as plain tables.
class TestSource : public PacketSource {
public:
    std::vector<PacketColumn> cols;
    std::vector<PacketParameter> params;
    std::vector<TestRow> rows;
    std::vector<std::size_t> order; // empty: physical order
    std::vector<ChangeLogEntry> log;

    std::vector<PacketColumn> columns() const override { return cols; }
    std::vector<PacketParameter> datasetParameters() const override { return params; }
    std::size_t rowCount() const override { return rows.size(); }
    std::size_t rowInDefaultOrder(std::size_t position) const override
    {
        return order.empty() ? position : order.at(position);
    }
    std::uint8_t rowStatus(std::size_t row) const override { return rows.at(row).status; }
    PacketCell cell(std::size_t row, std::size_t col) override
    {
        const TestCell& c = rows.at(row).cells.at(col);
        return { c.state, c.bytes };
    }
    std::vector<ChangeLogEntry> changeLog() const override { return log; }
};

} // namespace dravik::test
