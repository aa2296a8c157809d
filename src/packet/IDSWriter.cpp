/*
 * Writes a data packet in a strict order: BeginPacket writes the header, AddColumn adds each
 * column with its field parameters, then come the dataset parameters, then the rows through
 * PutValue, and FinishPacket patches the counts. Bytes gather in block_; complete rows are handed
 * to the output once the block reaches kHandOverAt, and fields already handed over are patched
 * through the output's rewrite. Any call out of order or any value that does not fit throws
 * EDBClient.
 */
#include "packet/IDSWriter.h"

#include "packet/EDBClient.h"
#include "packet/PacketFormat.h"
#include "packet/PacketValues.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace dravik {
namespace {

using namespace packetlayout;

constexpr std::size_t kBlockStep = 32768;
constexpr std::size_t kBlockLimit = 1024000;

[[noreturn]] void refuse(int code = EDBClient::kOperationNotApplicable)
{
    throw EDBClient(code);
}

} // namespace

// Growth is at least kBlockStep and at least what is needed, and otherwise follows the current
// size up to kBlockLimit: current 100000 and needed 10 give 100000, current 2000000 gives 1024000.
std::size_t packetBlockGrowth(std::size_t current, std::size_t needed)
{
    return std::max({ kBlockStep, needed, std::min(current, kBlockLimit) });
}

IDSWriter::IDSWriter(PacketOutput& output)
    : output_(&output)
{
}

void IDSWriter::reserve(std::size_t more)
{
    const std::size_t capacity = block_.capacity();
    // The check is made before the sum is formed, so a huge request cannot overflow size() + more.
    if (more > block_.max_size() - block_.size())
        refuse(EDBClient::kInsufficientMemory);
    if (block_.size() + more <= capacity)
        return;
    // Past the format's step the block doubles: growing a large packet by a
    // fixed step would copy it once per step.
    const std::size_t growth
        = std::max(packetBlockGrowth(capacity, block_.size() + more - capacity), capacity);
    // Example: capacity 40000, size 39990, more 20; growth is max(100000 rule gives 40000, 40000)
    // = 40000, so capacity becomes 80000. Both allocation failures are reported as
    // kInsufficientMemory.
    try {
        block_.reserve(capacity + growth);
    } catch (const std::bad_alloc&) {
        refuse(EDBClient::kInsufficientMemory);
    } catch (const std::length_error&) {
        refuse(EDBClient::kInsufficientMemory);
    }
}

void IDSWriter::append(std::span<const std::uint8_t> bytes)
{
    reserve(bytes.size());
    block_.insert(block_.end(), bytes.begin(), bytes.end());
}

template <typename T> void IDSWriter::appendLE(T value)
{
    append(littleEndian(value));
}

// `at` counts from the start of the packet.
template <typename T> void IDSWriter::patchLE(std::size_t at, T value)
{
    const auto bytes = littleEndian(value);
    // Bytes already handed over are rewritten in the output; later ones are patched inside the
    // block at their offset minus handedOver_.
    if (at < handedOver_)
        output_->rewrite(at, bytes);
    else
        std::copy(bytes.begin(), bytes.end(), block_.begin() + std::ptrdiff_t(at - handedOver_));
}

void IDSWriter::handOverBlock()
{
    output_->append(block_);
    handedOver_ += block_.size();
    // clear keeps the vector's capacity, so the block is reused for the next rows without growing
    // again.
    block_.clear();
}

void IDSWriter::BeginPacket(int version, std::uint16_t columnCount)
{
    // A writer builds one packet: the phase must be Idle, and at least one column must be
    // declared.
    if (phase_ != Phase::Idle || columnCount == 0)
        refuse();
    if (version > 3)
        refuse(EDBClient::kMismatchInDatapacket);
    reserve(kHeaderSize);
    appendLE(kMagic);
    appendLE(std::uint16_t(1));
    appendLE(std::uint16_t(0));
    appendLE(std::uint32_t(kHeaderSize));
    appendLE(columnCount);
    appendLE(std::uint32_t(0));
    appendLE(kFlagAlways);
    appendLE(std::uint16_t(0));
    columnCount_ = columnCount;
    phase_ = Phase::Columns;
}

void IDSWriter::AddColumn(const ColumnDescriptor& column)
{
    if (phase_ != Phase::Columns || typeWords_.size() >= columnCount_)
        refuse();
    // "RowState", names longer than kMaxColumnName and type words that isColumnTypeWord rejects
    // are all refused.
    if (column.name == "RowState" || column.name.size() > kMaxColumnName
        || !isColumnTypeWord(column.typeWord))
        refuse();
    appendLE(std::uint8_t(column.name.size()));
    append({ reinterpret_cast<const std::uint8_t*>(column.name.data()), column.name.size() });
    appendLE(column.typeWord);
    appendLE(column.attributes);
    // Remembers where this column's parameter count sits, so that each AddParameter can patch it
    // as parameters are added.
    paramCountAt_ = position();
    paramCount_ = 0;
    appendLE(paramCount_);
    typeWords_.push_back(column.typeWord);
    const unsigned base = typeword::baseOf(column.typeWord);
    // A column of base type 12 through 18 sets the header's version field to 2.
    if (base >= 12 && base <= 18)
        patchLE(kVersionAt, std::uint16_t(2));
}

void IDSWriter::startDatasetParams()
{
    // Dataset parameters and rows may begin only after every declared column has been added.
    if (typeWords_.size() != columnCount_)
        refuse();
    paramCountAt_ = position();
    paramCount_ = 0;
    appendLE(paramCount_);
    phase_ = Phase::DatasetParams;
}

void IDSWriter::AddParameter(
    ParamLevel level, std::string_view name, std::uint32_t typeWord, std::span<const std::uint8_t> value)
{
    // The first dataset-level parameter closes the column list.
    if (level == ParamLevel::Dataset && phase_ == Phase::Columns)
        startDatasetParams();
    const Phase expected = level == ParamLevel::Field ? Phase::Columns : Phase::DatasetParams;
    // Field parameters attach to the last added column, so one must exist; the 16-bit count caps
    // each list at 65535.
    if (phase_ != expected || typeWords_.empty() || paramCount_ == std::numeric_limits<std::uint16_t>::max())
        refuse();
    if (name.size() > 255 || !isParameterTypeWord(typeWord))
        refuse();
    appendLE(std::uint8_t(name.size()));
    append({ reinterpret_cast<const std::uint8_t*>(name.data()), name.size() });
    appendLE(typeWord);
    appendValue(typeWord, value, false);
    // The count is patched after each parameter, so it is right whenever the packet ends.
    patchLE(paramCountAt_, ++paramCount_);
}

void IDSWriter::appendValue(std::uint32_t typeWord, std::span<const std::uint8_t> value, bool inRow)
{
    using namespace typeword;
    const unsigned width = widthOf(typeWord);
    if (isVarying(typeWord)) {
        // A varying value is a length prefix of `width` bytes, then its bytes; with width 1 at
        // most 255 bytes fit.
        const std::uint64_t limit = width == 1 ? 0xFF : width == 2 ? 0xFFFF : 0xFFFFFFFF;
        if (value.size() > limit)
            refuse();
        reserve(width + value.size());
        if (width == 1)
            appendLE(std::uint8_t(value.size()));
        else if (width == 2)
            appendLE(std::uint16_t(value.size()));
        else
            appendLE(std::uint32_t(value.size()));
        append(value);
    } else if (isArray(typeWord)) {
        // An array value is its element count in 4 bytes, then the elements; its size must be a
        // whole number of elements.
        if (value.size() % width != 0 || value.size() / width > 0xFFFFFFFF)
            refuse();
        reserve(4 + value.size());
        appendLE(std::uint32_t(value.size() / width));
        append(value);
    } else {
        // Exactly fixedValueSize bytes are taken: extra bytes are ignored, fewer are refused.
        const std::size_t size = fixedValueSize(typeWord, inRow);
        if (value.size() < size)
            refuse();
        append(value.first(size));
    }
}

void IDSWriter::markFirstRow(std::size_t offset)
{
    // The header's first-row field holds 16 bits; a first row past offset 65535 leaves that field
    // and its flag untouched.
    if (offset > std::numeric_limits<std::uint16_t>::max())
        return;
    patchLE(kFirstRowAt, std::uint16_t(offset));
    patchLE(kFlagsAt, kFlagAlways | kFlagFirstRow);
}

void IDSWriter::startRow(std::uint8_t status)
{
    if (phase_ == Phase::Columns)
        startDatasetParams();
    if (phase_ == Phase::DatasetParams)
        phase_ = Phase::Rows;
    if (phase_ != Phase::Rows || rowCount_ == std::numeric_limits<std::uint32_t>::max())
        refuse();
    // Two status bits per column, four columns to a byte: 5 columns need (5 + 3) / 4 = 2 bytes.
    const std::size_t statusBytes = (columnCount_ + 3u) / 4u;
    reserve(1 + statusBytes);
    rowStart_ = block_.size();
    // Only the first row's position goes into the header.
    if (rowCount_ == 0)
        markFirstRow(position());
    block_.push_back(status);
    block_.insert(block_.end(), statusBytes, std::uint8_t(0));
    nextColumn_ = 0;
    inRow_ = true;
}

void IDSWriter::endColumn()
{
    if (++nextColumn_ < columnCount_)
        return;
    inRow_ = false;
    ++rowCount_;
    // Hand-over happens only after a complete row, so a row's status bytes are always still in
    // block_ while PutValue sets them.
    if (output_ && block_.size() >= kHandOverAt)
        handOverBlock();
}

void IDSWriter::PutValue(std::span<const std::uint8_t> value)
{
    if (!inRow_) {
        if (value.empty())
            refuse();
        // Outside a row, the value's first byte becomes the row's status byte and the rest of the
        // value is ignored.
        startRow(value[0]);
        return;
    }
    appendValue(typeWords_[nextColumn_], value, true);
    endColumn();
}

void IDSWriter::PutValue(CellState status)
{
    if (!inRow_)
        refuse();
    // Example: column 5 marked NotChanged sets bit 2 * 1 + 1 = 3 of the second status byte; any
    // other state sets bit 2.
    const unsigned bit = 2 * (nextColumn_ % 4) + (status == CellState::NotChanged ? 1 : 0);
    block_[rowStart_ + 1 + nextColumn_ / 4] |= std::uint8_t(1u << bit);
    endColumn();
}

std::vector<std::uint8_t> IDSWriter::FinishPacket()
{
    // A packet with columns but no parameters or rows still gets its dataset parameter count of
    // zero.
    if (phase_ == Phase::Columns)
        startDatasetParams();
    if ((phase_ != Phase::DatasetParams && phase_ != Phase::Rows) || inRow_)
        refuse();
    // With no rows, the first-row field holds the packet's end position.
    if (rowCount_ == 0)
        markFirstRow(position());
    patchLE(kRowCountAt, rowCount_);
    phase_ = Phase::Finished;
    if (output_) {
        handOverBlock();
        return {};
    }
    // Without an output the caller gets the whole packet; with one, everything has gone to it and
    // an empty vector is returned.
    return std::move(block_);
}

} // namespace dravik
