#pragma once

#include "PacketBytes.h"
#include "packet/IDSWriter.h"
#include "packet/PacketReader.h"
#include "packet/PacketValues.h"

#include <optional>
#include <string>
#include <vector>

namespace dravik::test {

// A packet column: its descriptor and field parameters.
struct Column {
    std::string name;
    std::uint32_t typeWord;
    std::vector<PacketParameter> parameters = {};
};

// A cell: bytes of a value (without length prefix), or null when absent.
using Cell = std::optional<Bytes>;

inline Bytes packetOf(const std::vector<Column>& columns, const std::vector<std::vector<Cell>>& rows)
{
    IDSWriter writer;
    writer.BeginPacket(3, std::uint16_t(columns.size()));
    for (const Column& c : columns) {
        writer.AddColumn({ c.name, c.typeWord, 0 });
        for (const PacketParameter& p : c.parameters)
            writer.AddParameter(ParamLevel::Field, p.name, p.typeWord, p.value);
    }
    for (const auto& row : rows) {
        const std::uint8_t status = 0;
        writer.PutValue(std::span<const std::uint8_t>(&status, 1));
        for (const Cell& cell : row)
            if (cell)
                writer.PutValue(*cell);
            else
                writer.PutValue(CellState::Null);
    }
    return writer.FinishPacket();
}

template <typename T> Bytes le(T value)
{
    const auto bytes = littleEndian(value);
    return Bytes(bytes.begin(), bytes.end());
}

// "中文報表" in Big5.
inline const Bytes kBig5Report = hexBytes("A4 A4 A4 E5 B3 F8 AA ED");

inline PacketParameter subtype(std::string_view name)
{
    Bytes value = ascii(name);
    value.push_back(0);
    return { "SUBTYPE", 0x00490002, value };
}

// An ID, a Big5 NAME, an AMOUNT decimal(15,2), a DAY date and a NOTE memo;
// row i has ID i + 1.
inline Bytes customerPacket(int rows)
{
    const std::vector<Column> columns = { { "ID", 0x00010004 }, { "NAME", 0x00490001 },
        { "AMOUNT", 0x0012000A }, { "DAY", 0x00060004 }, { "NOTE", 0x004B0004, { subtype("Text") } } };
    std::vector<std::vector<Cell>> data;
    for (int i = 0; i < rows; ++i) {
        const auto amount = encodeDecimal(std::int64_t(i) * 1234 - 5000, 15, 2);
        data.push_back(
            { le(std::int32_t(i + 1)), i % 2 == 0 ? kBig5Report : ascii("Customer " + std::to_string(i)),
                Bytes(amount.begin(), amount.end()), le(std::int32_t(738945 + i)),
                i % 3 == 0 ? Cell() : Cell(ascii("note")) });
    }
    return packetOf(columns, data);
}

} // namespace dravik::test
