#pragma once

#include "packet/ColumnDescriptor.h"
#include "packet/PacketCell.h"
#include "packet/PacketOutput.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

enum class ParamLevel { Field, Dataset };

// How far the packet block grows when `needed` more bytes do not fit in
// `current`: at least 32,768 bytes, and by its own size up to 1,024,000 bytes
// when that is more.
std::size_t packetBlockGrowth(std::size_t current, std::size_t needed);

// Writes one data packet into one growing block, or through the block to an
// output as it is built (the header's counts and first-row offset are
// rewritten there at the end). Use in this order:
// BeginPacket; per column AddColumn and its field-level AddParameter calls;
// the dataset-level AddParameter calls; per row one PutValue for the row status
// byte and one per column; FinishPacket. Every refusal raises EDBClient.
class IDSWriter {
public:
    static constexpr std::size_t kInitialBlock = 32768;
    // With an output, the block is handed over after the row that fills it this far.
    static constexpr std::size_t kHandOverAt = 256 * 1024;

    // Builds the packet in memory: FinishPacket hands over all of it.
    IDSWriter() = default;
    // Writes the packet to `output` as it is built: FinishPacket hands over nothing.
    explicit IDSWriter(PacketOutput& output);

    // `version` is only checked: above 3 is a mismatch.
    void BeginPacket(int version, std::uint16_t columnCount);
    void AddColumn(const ColumnDescriptor& column);
    // `value`: for a fixed type its width bytes; for a varying type the bytes
    // without length prefix; for an array the elements.
    void AddParameter(
        ParamLevel level, std::string_view name, std::uint32_t typeWord, std::span<const std::uint8_t> value);

    // The row status byte (first call of a row), or a column's value: for a
    // fixed type its width bytes (18 for decimals), for a varying type the
    // bytes without length prefix.
    void PutValue(std::span<const std::uint8_t> value);
    // A column without value: null, not changed, or Value, which also means null.
    void PutValue(CellState status);

    // Completes the header and hands over what the block still holds: the
    // whole packet when there is no output.
    std::vector<std::uint8_t> FinishPacket();

    std::size_t blockSize() const { return block_.capacity(); }

private:
    enum class Phase { Idle, Columns, DatasetParams, Rows, Finished };

    void reserve(std::size_t more);
    void append(std::span<const std::uint8_t> bytes);
    template <typename T> void appendLE(T value);
    template <typename T> void patchLE(std::size_t at, T value);
    void appendValue(std::uint32_t typeWord, std::span<const std::uint8_t> value, bool inRow);
    void startDatasetParams();
    void startRow(std::uint8_t status);
    void endColumn();
    void markFirstRow(std::size_t offset);
    void handOverBlock();
    std::size_t position() const { return handedOver_ + block_.size(); }

    PacketOutput* output_ = nullptr;
    std::size_t handedOver_ = 0; // bytes already at the output
    std::vector<std::uint8_t> block_;
    Phase phase_ = Phase::Idle;
    std::uint16_t columnCount_ = 0;
    std::vector<std::uint32_t> typeWords_;
    std::size_t paramCountAt_ = 0;
    std::uint16_t paramCount_ = 0;
    std::uint32_t rowCount_ = 0;
    std::size_t rowStart_ = 0; // in the block: a row is never split between hand-overs
    std::size_t nextColumn_ = 0;
    bool inRow_ = false;
};

} // namespace dravik
