/*
 * Turns the bytes of one data packet into a DataPacket, checking each length against the bytes
 * that remain and raising EPacketFormat on any mismatch. parse drives a PacketReader through a
 * fixed order: header, column descriptors, dataset parameters, the check that rows begin where the
 * header says, then rows until the bytes run out. The reader keeps one cursor, pos_, over a span
 * of the packet's own bytes; every read advances it and need guards it. Cells are stored as Slots
 * holding a state, an offset and a size into those bytes, and DataPacket::value turns them back
 * into spans.
 */
#include "report/PacketReader.h"

#include "report/EDBClient.h"
#include "report/PacketFormat.h"
#include "report/PacketValues.h"

#include <cstdio>
#include <stdexcept>

namespace dravik {
namespace {

using namespace packetlayout;

// A 32-bit BLOB length with this top bit set is rejected by readValue as content that was not
// fetched.
constexpr std::uint32_t NotFetched = 0x80000000;

// Every format error leaves through here, so all messages share one prefix and end with a full
// stop.
[[noreturn]] void fail(const std::string& what)
{
    throw EPacketFormat("Mismatch in datapacket: " + what + ".");
}

std::string hex(std::uint32_t word)
{
    char text[16];
    // Eight uppercase hex digits, zero-padded: 42 gives 0x0000002A.
    std::snprintf(text, sizeof text, "0x%08X", word);
    return text;
}

} // namespace

PacketCell DataPacket::value(std::size_t row, std::size_t column) const
{
    // Bounds come from the rows actually read and the column descriptors, not from the header
    // counts; an out-of-range request raises std::out_of_range rather than EPacketFormat.
    if (row >= rowStatus_.size() || column >= columns_.size())
        throw std::out_of_range("no such value in the data packet");
    // Slots are row-major, so with 3 columns row 2 column 1 is slot 7. Offsets rather than
    // pointers keep slots meaningful after the packet is moved out of parse.
    const Slot& slot = slots_[row * columns_.size() + column];
    return { slot.state, std::span<const std::uint8_t>(bytes_).subspan(slot.offset, slot.size) };
}

PacketReader::PacketReader(DataPacket& packet)
    : packet_(packet)
    , bytes_(packet.bytes_)
{
}

DataPacket PacketReader::parse(std::vector<std::uint8_t> bytes)
{
    DataPacket packet;
    packet.bytes_ = std::move(bytes);
    // The reader takes a span over packet.bytes_, so the bytes must be moved in before the reader
    // is built.
    PacketReader reader(packet);
    reader.readHeader();
    reader.readColumns();
    packet.parameters_ = reader.readParameters("the dataset parameters");
    reader.checkRowsStart();
    // Rows run to the very end of the bytes, so trailing bytes that do not form a whole row fail
    // inside readRow.
    while (reader.pos_ < reader.bytes_.size())
        reader.readRow();
    // readRow already stops at one row too many; this catches a packet holding fewer rows than its
    // header counts, including one with no rows at all.
    if (packet.rowStatus_.size() != packet.header_.rowCount)
        fail("the header counts " + std::to_string(packet.header_.rowCount) + " rows, the packet holds "
            + std::to_string(packet.rowStatus_.size()));
    return packet;
}

void PacketReader::need(std::size_t count, const char* what) const
{
    // Compared as a remainder rather than pos_ + count so that a huge count cannot wrap; this
    // relies on pos_ never passing the end, which every advance keeps.
    if (count > bytes_.size() - pos_)
        fail(std::string("the packet ends inside ") + what);
}

template <typename T> T PacketReader::read(const char* what)
{
    need(sizeof(T), what);
    // Values are stored little-endian whatever the host's byte order.
    const T value = fromLittleEndian<T>(bytes_.subspan(pos_));
    pos_ += sizeof(T);
    return value;
}

std::string PacketReader::readName(std::size_t maxLength, const char* what)
{
    // The length is one byte, so a name has at most 255 bytes and maxLength can only tighten that.
    // The bytes are copied as they are, zeros included.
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
    // Checking the whole fixed header first means a short packet fails once with "the header"
    // rather than at whichever field runs out.
    need(HeaderSize, "the header");
    if (read<std::uint32_t>("the header") != Magic)
        fail("the magic number is wrong");
    h.version = read<std::uint16_t>("the header");
    const auto reserved = read<std::uint16_t>("the header");
    const auto headerSize = read<std::uint32_t>("the header");
    h.columnCount = read<std::uint16_t>("the header");
    h.rowCount = read<std::uint32_t>("the header");
    h.flags = read<std::uint32_t>("the header");
    h.firstRowOffset = read<std::uint16_t>("the header");
    // Fields are checked only after all are read: the version must be 1 or 2 (readColumns later
    // matches it against the column types), the reserved word zero and the stated header size
    // exactly HeaderSize.
    if ((h.version != 1 && h.version != 2) || reserved != 0 || headerSize != HeaderSize)
        fail("unknown header version " + std::to_string(h.version) + "." + std::to_string(reserved)
            + " of size " + std::to_string(headerSize));
    if (h.columnCount == 0)
        fail("the packet has no columns");
    // FlagAlways must be set, no flag other than it and FlagFirstRow may be, and without
    // FlagFirstRow the first-row offset must be zero.
    if (!(h.flags & FlagAlways) || (h.flags & ~(FlagAlways | FlagFirstRow))
        || (!(h.flags & FlagFirstRow) && h.firstRowOffset != 0))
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
    // A fixed-width type takes exactly width bytes; a varying type reads a length prefix of 1, 2
    // or otherwise 4 bytes by width, and an array reads a 32-bit element count that is multiplied
    // by width.
    std::uint64_t size = width;
    if (isVarying(p.typeWord))
        size = width == 1 ? read<std::uint8_t>("a parameter")
            : width == 2  ? read<std::uint16_t>("a parameter")
                          : read<std::uint32_t>("a parameter");
    else if (isArray(p.typeWord))
        size = std::uint64_t(read<std::uint32_t>("a parameter")) * width;
    // The size is held in 64 bits so that a 32-bit count times width cannot wrap before it is
    // compared with the bytes left.
    if (size > bytes_.size() - pos_)
        fail("the packet ends inside parameter " + p.name);
    p.value.assign(bytes_.begin() + std::ptrdiff_t(pos_), bytes_.begin() + std::ptrdiff_t(pos_ + size));
    pos_ += std::size_t(size);
    return p;
}

std::vector<PacketParameter> PacketReader::readParameters(const char* what)
{
    // A 16-bit count precedes the list; zero gives an empty list.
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
        PacketColumnInfo column;
        column.name = readName(MaxColumnName, "a column name");
        column.typeWord = read<std::uint32_t>("a column descriptor");
        if (!isColumnTypeWord(column.typeWord))
            fail("column " + column.name + " has the unknown type word " + hex(column.typeWord));
        column.attributes = read<std::uint16_t>("a column descriptor");
        column.parameters = readParameters("a column descriptor");
        const unsigned base = typeword::baseOf(column.typeWord);
        // A column whose base type number lies in 12 to 18 requires header version 2, and a packet
        // with none of them must say version 1, so a version-2 packet without such a column also
        // fails.
        version2 = version2 || (base >= 12 && base <= 18);
        packet_.columns_.push_back(std::move(column));
    }
    if (packet_.header_.version != (version2 ? 2 : 1))
        fail("the header's version does not match the column types");
}

void PacketReader::checkRowsStart() const
{
    const PacketHeader& h = packet_.header_;
    // A row start that fits in 16 bits must be announced by FlagFirstRow with firstRowOffset equal
    // to it; rows starting at byte 300, for example, need the flag and offset 300. A start beyond
    // 0xFFFF must leave the flag clear.
    const bool fits = pos_ <= 0xFFFF;
    if (fits != bool(h.flags & FlagFirstRow) || (fits && h.firstRowOffset != pos_))
        fail("the header's first-row offset " + std::to_string(h.firstRowOffset)
            + " is not where the rows start");
}

DataPacket::Slot PacketReader::readValue(std::uint32_t typeWord)
{
    using namespace typeword;
    const unsigned width = widthOf(typeWord);
    // The fixed size is the default; a varying type replaces it with the length from its prefix,
    // and a nested type returns early.
    std::size_t size = fixedValueSize(typeWord, true);
    if (isVarying(typeWord)) {
        const std::uint32_t length = width == 1 ? read<std::uint8_t>("a row")
            : width == 2                        ? read<std::uint16_t>("a row")
                                                : read<std::uint32_t>("a row");
        if (width == 4 && (length & NotFetched))
            fail("a row holds a BLOB whose content was not fetched");
        size = length;
    } else if (baseOf(typeWord) == unsigned(PacketBase::Nested)) {
        // A nested value is a 32-bit row count that must be zero; its slot is empty and points
        // just past the count.
        if (read<std::uint32_t>("a row") != 0)
            fail("a row holds nested rows");
        return { CellState::Value, pos_, 0 };
    }
    need(size, "a row");
    DataPacket::Slot slot { CellState::Value, pos_, size };
    pos_ += size;
    return slot;
}

void PacketReader::readRow()
{
    // Checked before reading, so surplus rows fail on the first one rather than after all are
    // parsed.
    if (packet_.rowStatus_.size() >= packet_.header_.rowCount)
        fail("the packet holds more rows than its header counts");
    const std::size_t columns = packet_.columns_.size();
    // One row-status byte comes first, then two status bits per column, four to a byte: 5 columns
    // need 2 bytes, giving 8 bit pairs, of which pairs 5 to 7 must be zero.
    const std::size_t statusBytes = (columns + 3) / 4;
    need(1 + statusBytes, "a row");
    packet_.rowStatus_.push_back(bytes_[pos_]);
    const std::size_t bitsAt = pos_ + 1;
    pos_ += 1 + statusBytes;
    for (std::size_t j = 0; j < statusBytes * 4; ++j) {
        // Column j's pair sits in byte j/4 at bit 2*(j%4), low bits first: 0 means a value follows
        // in the row data, 1 null, 2 not changed, and 3 is invalid.
        const unsigned bits = (bytes_[bitsAt + j / 4] >> (2 * (j % 4))) & 3u;
        if (j >= columns) {
            if (bits != 0)
                fail("a row has status bits for a column that does not exist");
        } else if (bits == 3) {
            fail("a value is marked both null and not changed");
        } else if (bits != 0) {
            // Null and not-changed cells take no bytes; their slot is empty at the current
            // position.
            packet_.slots_.push_back({ bits == 1 ? CellState::Null : CellState::NotChanged, pos_, 0 });
        } else {
            packet_.slots_.push_back(readValue(packet_.columns_[j].typeWord));
        }
    }
}

} // namespace dravik
