/*
 * Checks the packet reader on arbitrary bytes. Input it rejects with EPacketFormat passes.
 * Anything it accepts must match its own header, hold well-formed decimal cells, and come back
 * byte for byte when IDSWriter writes it again. rewrite replays the parsed columns, field
 * parameters, dataset parameters and rows through the writer in that order, and putValue maps each
 * cell state to the writer call that produces it.
 */
#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "packet/EDBClient.h"
#include "packet/IDSWriter.h"
#include "packet/PacketFormat.h"
#include "packet/PacketReader.h"
#include "packet/PacketValues.h"

namespace dravik::fuzz {
namespace {

void putValue(IDSWriter& writer, std::uint32_t typeWord, const PacketCell& cell)
{
    // Any nested cell with a value is rewritten as these four zero bytes rather than as the bytes
    // the reader returned.
    static constexpr std::uint8_t noNestedRows[4] = {};
    switch (cell.state) {
    case CellState::Null:
        writer.PutValue(CellState::Null);
        break;
    case CellState::NotChanged:
        writer.PutValue(CellState::NotChanged);
        break;
    case CellState::Value:
        if (typeword::baseOf(typeWord) == unsigned(PacketBase::Nested))
            writer.PutValue(noNestedRows);
        else
            writer.PutValue(cell.bytes);
        break;
    }
}

// The packet the writer makes of everything the reader found.
std::vector<std::uint8_t> rewrite(const DataPacket& packet)
{
    IDSWriter writer;
    // 3 is the same first argument the nested seed uses. The column count comes from the header,
    // which the caller has already checked against columns().size().
    writer.BeginPacket(3, packet.header().columnCount);
    for (const PacketColumn& column : packet.columns()) {
        writer.AddColumn({ column.name, column.typeWord, column.attributes });
        for (const PacketParameter& p : column.parameters)
            writer.AddParameter(ParamLevel::Field, p.name, p.typeWord, p.value);
    }
    for (const PacketParameter& p : packet.parameters())
        writer.AddParameter(ParamLevel::Dataset, p.name, p.typeWord, p.value);
    for (std::size_t r = 0; r < packet.rowCount(); ++r) {
        // Each row is written as its status byte followed by one cell for each column.
        const std::uint8_t status = packet.rowStatus(r);
        writer.PutValue(std::span<const std::uint8_t>(&status, 1));
        for (std::size_t c = 0; c < packet.columns().size(); ++c)
            putValue(writer, packet.columns()[c].typeWord, packet.value(r, c));
    }
    return writer.FinishPacket();
}

void readDecimals(const DataPacket& packet)
{
    for (std::size_t c = 0; c < packet.columns().size(); ++c) {
        if (!typeword::isDecimal(packet.columns()[c].typeWord))
            continue;
        for (std::size_t r = 0; r < packet.rowCount(); ++r) {
            const PacketCell cell = packet.value(r, c);
            // A decimal cell with a value must be exactly 18 bytes. Null and unchanged cells carry
            // no bytes.
            FUZZ_CHECK(cell.state != CellState::Value || cell.bytes.size() == 18);
            // decimalText is allowed to reject the bytes with EPacketFormat, but any text it does
            // return must not be empty.
            try {
                if (cell.state == CellState::Value)
                    FUZZ_CHECK(!decimalText(cell.bytes).empty());
            } catch (const EPacketFormat&) {
            }
        }
    }
}

} // namespace

void packetReader(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    DataPacket packet;
    try {
        // Input that the reader refuses is a pass; only accepted input goes through the checks
        // below.
        packet = PacketReader::parse(bytes);
    } catch (const EPacketFormat&) {
        return;
    }
    FUZZ_CHECK(packet.columns().size() == packet.header().columnCount);
    FUZZ_CHECK(packet.rowCount() == packet.header().rowCount);
    readDecimals(packet);
    // The writer refuses this name; the format itself does not.
    for (const PacketColumn& column : packet.columns())
        if (column.name == "RowState")
            return;
    // Whatever the reader accepts is exactly what the writer makes of it.
    try {
        // Equality with the input means the reader dropped, reordered and normalised nothing. An
        // EDBClient thrown by the writer fails as well.
        FUZZ_CHECK(rewrite(packet) == bytes);
    } catch (const EDBClient&) {
        FUZZ_CHECK(!"the writer refused what the reader accepted");
    }
}

} // namespace dravik::fuzz
