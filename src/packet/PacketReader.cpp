/*
 * Parses a data packet and answers row queries on it. parse moves the bytes into a DataPacket and
 * runs a PacketReader over them with a single cursor, pos_, in the order the layout fixes: header,
 * column descriptors, dataset parameters, first-row check, then rows. Each step starts where the
 * previous one ended. Only each row's start offset is kept; DataPacket later rewalks a row's
 * status bits and values on demand, relying on the lengths parse already checked.
 */
#include "packet/PacketReader.h"

#include "packet/EDBClient.h"
#include "packet/PacketFormat.h"
#include "packet/PacketValues.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace dravik {
namespace {

using namespace packetlayout;

// The high bit of a 4-byte BLOB length marks content that was not fetched, and rows holding such a
// value are refused.
constexpr std::uint32_t kNotFetched = 0x80000000;

[[noreturn]] void fail(const std::string& what)
{
    throw EPacketFormat("Mismatch in datapacket: " + what + ".");
}

struct ValueExtent {
    std::size_t start = 0; // after the length prefix
    std::size_t size = 0;
};

// Where the value of a row that begins at `at` lies. The bytes must hold its
// length prefix; a "nested" value's row count is not part of the value.
ValueExtent extentAt(std::span<const std::uint8_t> bytes, std::size_t at, std::uint32_t typeWord)
{
    using namespace typeword;
    // A nested column stores only a 4-byte row count, which is skipped and leaves an empty value.
    if (!isVarying(typeWord)) {
        if (baseOf(typeWord) == unsigned(PacketBase::Nested))
            return { at + 4, 0 };
        return { at, fixedValueSize(typeWord, true) };
    }
    const unsigned width = widthOf(typeWord);
    const auto prefix = bytes.subspan(at);
    // Example: width 2 with prefix bytes 05 00 gives a length of 5, with the value starting at at
    // + 2.
    const std::uint32_t length = width == 1 ? prefix[0]
        : width == 2                        ? fromLittleEndian<std::uint16_t>(prefix)
                                            : fromLittleEndian<std::uint32_t>(prefix);
    return { at + width, length };
}

std::string hex(std::uint32_t word)
{
    char text[16];
    // Always eight uppercase hex digits, for example 0x00090002.
    std::snprintf(text, sizeof text, "0x%08X", word);
    return text;
}

} // namespace

template <typename Visit> void DataPacket::walkRow(std::size_t row, std::size_t lastColumn, Visit visit) const
{
    const std::span<const std::uint8_t> bytes(bytes_);
    const std::size_t start = rowStarts_.at(row);
    // A row is its status byte, then 2 bits per column packed 4 to a byte, then the values; with 5
    // columns, the values start at start + 3.
    std::size_t pos = start + 1 + (columns_.size() + 3) / 4;
    for (std::size_t j = 0; j <= lastColumn; ++j) {
        // Column j sits in byte j / 4 at bit 2 * (j % 4): 0 means a value, 1 null and 2 not
        // changed. A null or unchanged cell takes no value bytes, so pos stays where it is.
        const unsigned bits = (bytes[start + 1 + j / 4] >> (2 * (j % 4))) & 3u;
        if (bits != 0) {
            visit(j, PacketCell { bits == 1 ? CellState::Null : CellState::NotChanged, {} });
            continue;
        }
        const ValueExtent extent = extentAt(bytes, pos, columns_[j].typeWord);
        visit(j, PacketCell { CellState::Value, bytes.subspan(extent.start, extent.size) });
        pos = extent.start + extent.size;
    }
}

PacketCell DataPacket::value(std::size_t row, std::size_t column) const
{
    if (row >= rowStarts_.size() || column >= columns_.size())
        throw std::out_of_range("no such value in the data packet");
    PacketCell found;
    // Walks every column up to the one asked for, because a value's position depends on the sizes
    // of all the values before it.
    walkRow(row, column, [&](std::size_t j, const PacketCell& cell) {
        if (j == column)
            found = cell;
    });
    return found;
}

std::vector<PacketCell> DataPacket::row(std::size_t row) const
{
    std::vector<PacketCell> cells;
    cells.reserve(columns_.size());
    // A row index out of range throws from rowStarts_.at inside walkRow.
    walkRow(row, columns_.size() - 1, [&](std::size_t, const PacketCell& cell) { cells.push_back(cell); });
    return cells;
}

// The span views packet.bytes_, so parse must move the bytes in before building the reader and
// must not resize them afterwards.
PacketReader::PacketReader(DataPacket& packet)
    : packet_(packet)
    , bytes_(packet.bytes_)
{
}

DataPacket PacketReader::parse(std::vector<std::uint8_t> bytes)
{
    DataPacket packet;
    packet.bytes_ = std::move(bytes);
    PacketReader reader(packet);
    reader.readHeader();
    reader.readColumns();
    packet.parameters_ = reader.readParameters("the dataset parameters");
    reader.checkRowsStart();
    reader.readRows();
    // Rows are read until the bytes run out, so a shortfall can only be caught here; readRow has
    // already refused any excess.
    if (packet.rowStarts_.size() != packet.header_.rowCount)
        fail("the header counts " + std::to_string(packet.header_.rowCount) + " rows, the packet holds "
            + std::to_string(packet.rowStarts_.size()));
    return packet;
}

void PacketReader::need(std::size_t count, const char* what) const
{
    // pos_ never passes the end, so this subtraction cannot wrap.
    if (count > bytes_.size() - pos_)
        fail(std::string("the packet ends inside ") + what);
}

template <typename T> T PacketReader::read(const char* what)
{
    need(sizeof(T), what);
    const T value = fromLittleEndian<T>(bytes_.subspan(pos_));
    pos_ += sizeof(T);
    return value;
}

std::string PacketReader::readName(std::size_t maxLength, const char* what)
{
    // The length is one byte, so no name can exceed 255 bytes; column names allow at most 31.
    const std::size_t length = read<std::uint8_t>(what);
    if (length > maxLength)
        fail(std::string(what) + " is longer than " + std::to_string(maxLength) + " bytes");
    need(length, what);
    std::string name(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return name;
}

void PacketReader::readHeader()
{
    PacketHeader& h = packet_.header_;
    // Checking all 24 bytes first means none of the reads below can fail on their own.
    need(kHeaderSize, "the header");
    if (read<std::uint32_t>("the header") != kMagic)
        fail("the magic number is wrong");
    h.version = read<std::uint16_t>("the header");
    const auto reserved = read<std::uint16_t>("the header");
    const auto headerSize = read<std::uint32_t>("the header");
    h.columnCount = read<std::uint16_t>("the header");
    h.rowCount = read<std::uint32_t>("the header");
    h.flags = read<std::uint32_t>("the header");
    h.firstRowOffset = read<std::uint16_t>("the header");
    if ((h.version != 1 && h.version != 2) || reserved != 0 || headerSize != kHeaderSize)
        fail("unknown header version " + std::to_string(h.version) + "." + std::to_string(reserved)
            + " of size " + std::to_string(headerSize));
    if (h.columnCount == 0)
        fail("the packet has no columns");
    // Bit 0 must be set and no bit above bit 1 may be set; without bit 1, the offset must be 0.
    if (!(h.flags & kFlagAlways) || (h.flags & ~(kFlagAlways | kFlagFirstRow))
        || (!(h.flags & kFlagFirstRow) && h.firstRowOffset != 0))
        fail("unknown header flags " + hex(h.flags));
}

PacketParameter PacketReader::readParameter()
{
    using namespace typeword;
    PacketParameter p;
    p.name = readName(255, "a parameter name");
    p.typeWord = read<std::uint32_t>("a parameter");
    if (!isParameterTypeWord(p.typeWord))
        fail("parameter " + p.name + " has the unknown type word " + hex(p.typeWord));
    const unsigned width = widthOf(p.typeWord);
    // Held in 64 bits so an array's count times its width cannot overflow; for example, 3 elements
    // of width 4 take 12 bytes.
    std::uint64_t size = width;
    if (isVarying(p.typeWord))
        size = width == 1 ? read<std::uint8_t>("a parameter")
            : width == 2  ? read<std::uint16_t>("a parameter")
                          : read<std::uint32_t>("a parameter");
    else if (isArray(p.typeWord))
        size = std::uint64_t(read<std::uint32_t>("a parameter")) * width;
    // The size is checked against the remaining bytes before any copy, so a huge length fails with
    // a format error instead of reading past the end.
    if (size > bytes_.size() - pos_)
        fail("the packet ends inside parameter " + p.name);
    p.value.assign(bytes_.begin() + std::ptrdiff_t(pos_), bytes_.begin() + std::ptrdiff_t(pos_ + size));
    pos_ += std::size_t(size);
    return p;
}

std::vector<PacketParameter> PacketReader::readParameters(const char* what)
{
    const std::size_t count = read<std::uint16_t>(what);
    std::vector<PacketParameter> parameters;
    for (std::size_t i = 0; i < count; ++i)
        parameters.push_back(readParameter());
    return parameters;
}

void PacketReader::readColumns()
{
    bool version2 = false;
    for (std::size_t i = 0; i < packet_.header_.columnCount; ++i) {
        PacketColumn column;
        column.name = readName(kMaxColumnName, "a column name");
        column.typeWord = read<std::uint32_t>("a column descriptor");
        if (!isColumnTypeWord(column.typeWord))
            fail("column " + column.name + " has the unknown type word " + hex(column.typeWord));
        column.attributes = read<std::uint16_t>("a column descriptor");
        column.parameters = readParameters("a column descriptor");
        const unsigned base = typeword::baseOf(column.typeWord);
        // Any base from 12 to 18 requires header version 2, and a packet with none of them must
        // say version 1.
        version2 = version2 || (base >= 12 && base <= 18);
        packet_.columns_.push_back(std::move(column));
    }
    if (packet_.header_.version != (version2 ? 2 : 1))
        fail("the header's version does not match the column types");
}

void PacketReader::checkRowsStart() const
{
    const PacketHeader& h = packet_.header_;
    // The header offset has 16 bits. Rows that start within 0xFFFF bytes need bit 1 set and the
    // exact offset; rows that start later need bit 1 clear. For example, rows at 120 need the flag
    // and an offset of 120.
    const bool fits = pos_ <= 0xFFFF;
    if (fits != bool(h.flags & kFlagFirstRow) || (fits && h.firstRowOffset != pos_))
        fail("the header's first-row offset " + std::to_string(h.firstRowOffset)
            + " is not where the rows start");
}

void PacketReader::readValue(std::uint32_t typeWord)
{
    using namespace typeword;
    const unsigned width = widthOf(typeWord);
    if (baseOf(typeWord) == unsigned(PacketBase::Nested)) {
        // Nested rows are refused; only a count of 0 is accepted.
        if (read<std::uint32_t>("a row") != 0)
            fail("a row holds nested rows");
        return;
    }
    // The length prefix must be present before extentAt reads it.
    if (isVarying(typeWord))
        need(width, "a row");
    const ValueExtent extent = extentAt(bytes_, pos_, typeWord);
    if (isVarying(typeWord) && width == 4 && (extent.size & kNotFetched))
        fail("a row holds a BLOB whose content was not fetched");
    pos_ = extent.start;
    need(extent.size, "a row");
    pos_ += extent.size;
}

void PacketReader::readRows()
{
    // Every row takes at least its status bytes: a header's count cannot make
    // the reader reserve more than the bytes can hold.
    const std::size_t smallestRow = 1 + (packet_.columns_.size() + 3) / 4;
    // For example, 5 columns make the smallest row 3 bytes, so 30 remaining bytes reserve at most
    // 10 rows, whatever the header claims.
    packet_.rowStarts_.reserve(
        std::min<std::size_t>(packet_.header_.rowCount, (bytes_.size() - pos_) / smallestRow));
    // Reading to the end of the bytes means any trailing bytes must either parse as rows or fail.
    while (pos_ < bytes_.size())
        readRow();
}

void PacketReader::readRow()
{
    // Checked before each row, so a packet with extra rows fails at the first row past the count.
    if (packet_.rowStarts_.size() >= packet_.header_.rowCount)
        fail("the packet holds more rows than its header counts");
    const std::size_t columns = packet_.columns_.size();
    const std::size_t statusBytes = (columns + 3) / 4;
    need(1 + statusBytes, "a row");
    packet_.rowStarts_.push_back(pos_);
    const std::size_t bitsAt = pos_ + 1;
    pos_ += 1 + statusBytes;
    // Walks every bit pair of the status bytes, padding included: with 5 columns, pairs 5 to 7
    // must be 0.
    for (std::size_t j = 0; j < statusBytes * 4; ++j) {
        const unsigned bits = (bytes_[bitsAt + j / 4] >> (2 * (j % 4))) & 3u;
        if (j >= columns) {
            if (bits != 0)
                fail("a row has status bits for a column that does not exist");
        } else if (bits == 3) {
            fail("a value is marked both null and not changed");
        } else if (bits == 0) {
            // Values follow in column order, so each one is read as its status bits are seen.
            readValue(packet_.columns_[j].typeWord);
        }
    }
}

} // namespace dravik
