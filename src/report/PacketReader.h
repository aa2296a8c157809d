#pragma once

#include "report/PacketCell.h"
#include "report/PacketParameter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dravik {

struct PacketHeader {
    std::uint16_t version = 0;
    std::uint16_t columnCount = 0;
    std::uint32_t rowCount = 0;
    std::uint32_t flags = 0;
    std::uint16_t firstRowOffset = 0;
};

struct PacketColumnInfo {
    std::string name;
    std::uint32_t typeWord = 0;
    std::uint16_t attributes = 0;
    std::vector<PacketParameter> parameters;
};

// A parsed data packet. Values point into the packet's own bytes.
class DataPacket {
public:
    const PacketHeader& header() const { return header_; }
    const std::vector<PacketColumnInfo>& columns() const { return columns_; }
    const std::vector<PacketParameter>& parameters() const { return parameters_; }
    std::size_t rowCount() const { return rowStatus_.size(); }
    std::uint8_t rowStatus(std::size_t row) const { return rowStatus_.at(row); }
    PacketCell value(std::size_t row, std::size_t column) const;

private:
    friend class PacketReader;

    struct Slot {
        CellState state = CellState::Null;
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    std::vector<std::uint8_t> bytes_;
    PacketHeader header_;
    std::vector<PacketColumnInfo> columns_;
    std::vector<PacketParameter> parameters_;
    std::vector<std::uint8_t> rowStatus_;
    std::vector<Slot> slots_; // row-major, one per column
};

// Parses the bytes of one data packet, checking every length against the bytes
// there are. Raises EPacketFormat for anything that is not exactly one packet
// (truncated, trailing bytes, counts that disagree, unknown type words).
class PacketReader {
public:
    static DataPacket parse(std::vector<std::uint8_t> bytes);

private:
    explicit PacketReader(DataPacket& packet);

    void need(std::size_t count, const char* what) const;
    template <typename T> T read(const char* what);
    std::string readName(std::size_t maxLength, const char* what);
    void readHeader();
    PacketParameter readParameter();
    std::vector<PacketParameter> readParameters(const char* what);
    void readColumns();
    void checkRowsStart() const;
    void readRow();
    DataPacket::Slot readValue(std::uint32_t typeWord);

    DataPacket& packet_;
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

} // namespace dravik
