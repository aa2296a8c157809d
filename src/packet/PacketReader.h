#pragma once

#include "packet/ColumnDescriptor.h"
#include "packet/PacketCell.h"
#include "packet/PacketParameter.h"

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

// A parsed data packet. It keeps the packet's bytes and where each row starts;
// a row's values are found when asked for, so a packet costs little more than
// its bytes. Values point into those bytes.
class DataPacket {
public:
    const PacketHeader& header() const { return header_; }
    const std::vector<PacketColumn>& columns() const { return columns_; }
    const std::vector<PacketParameter>& parameters() const { return parameters_; }
    std::size_t rowCount() const { return rowStarts_.size(); }
    std::uint8_t rowStatus(std::size_t row) const { return bytes_[rowStarts_.at(row)]; }
    PacketCell value(std::size_t row, std::size_t column) const;
    // Every value of a row, in column order.
    std::vector<PacketCell> row(std::size_t row) const;

private:
    friend class PacketReader;

    // Calls `visit(column, cell)` for the row's columns up to `lastColumn`.
    template <typename Visit> void walkRow(std::size_t row, std::size_t lastColumn, Visit visit) const;

    std::vector<std::uint8_t> bytes_;
    PacketHeader header_;
    std::vector<PacketColumn> columns_;
    std::vector<PacketParameter> parameters_;
    std::vector<std::size_t> rowStarts_; // offset of each row's status byte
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
    void readRows();
    void readRow();
    void readValue(std::uint32_t typeWord);

    DataPacket& packet_;
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

} // namespace dravik
