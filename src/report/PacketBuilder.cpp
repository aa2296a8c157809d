/*
 * Turns a PacketSource into a packet through an IDSWriter. build works in fixed order: it picks
 * the written columns and their type words, writes each column with its field parameters, writes
 * the change log and kept dataset parameters, and then writes the rows. Each row is a status byte
 * followed by one cell per written column. buildPacket collects the bytes in memory. writePacket
 * streams them to a file and empties that file on any failure.
 */
#include "report/PacketBuilder.h"

#include "packet/EDBClient.h"
#include "packet/IDSWriter.h"
#include "packet/PacketFormat.h"
#include "packet/PacketValues.h"
#include "packet/RowStatus.h"
#include "report/FieldTypeWord.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace dravik {
namespace {

// index points back into the source, because skipping internally calculated columns shifts
// positions.
struct WrittenColumn {
    std::size_t index; // in the source
    SourceColumn column;
    std::uint32_t typeWord;
};

bool carriesWidth(FieldType kind)
{
    using enum FieldType;
    return kind == ftString || kind == ftFixedChar || kind == ftGuid || kind == ftWideString
        || kind == ftVarBytes || kind == ftBCD || kind == ftFMTBcd || isBlobType(kind);
}

std::vector<WrittenColumn> writtenColumns(const std::vector<SourceColumn>& columns)
{
    std::vector<WrittenColumn> written;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].calculated == CalculatedKind::InternallyCalculated)
            continue;
        auto word = typeWordOf(columns[i].kind, columns[i].units);
        // One kind without a type word fails the whole packet, and nothing is written for it.
        if (!word)
            throw EDBClient(EDBClient::kOperationNotApplicable);
        written.push_back({ i, columns[i], *word });
    }
    // The column count must be nonzero and fit the 16-bit count that BeginPacket takes.
    if (written.empty() || written.size() > std::numeric_limits<std::uint16_t>::max())
        throw EDBClient(EDBClient::kOperationNotApplicable);
    return written;
}

void addUi2(IDSWriter& writer, std::string_view name, int value)
{
    writer.AddParameter(ParamLevel::Field, name, typeword::kUi2, littleEndian(std::uint16_t(value)));
}

void addColumn(IDSWriter& writer, const WrittenColumn& written)
{
    const SourceColumn& c = written.column;
    writer.AddColumn({ c.name, written.typeWord, c.attributes });
    if (auto name = subtypeName(c.subtype)) {
        std::string text(*name);
        // The subtype name goes out with its terminating zero byte included in the value.
        text += '\0';
        writer.AddParameter(ParamLevel::Field, "SUBTYPE", typeword::kString2,
            { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() });
    }
    // ADT and array columns carry no DECIMALS, even with a nonzero scale.
    if (c.scale != 0 && c.kind != FieldType::ftADT && c.kind != FieldType::ftArray)
        addUi2(writer, "DECIMALS", c.scale);
    // Kinds outside carriesWidth carry no WIDTH, because their type word already fixes their size.
    if (c.units != 0 && carriesWidth(c.kind))
        addUi2(writer, "WIDTH", c.units);
    if (c.calculated != CalculatedKind::None && !(c.attributes & attribute::kLinkField))
        addUi2(writer, "CALCULATED", 1);
    for (const PacketParameter& p : c.parameters)
        writer.AddParameter(ParamLevel::Field, p.name, p.typeWord, p.value);
}

void addDatasetParameters(
    IDSWriter& writer, const std::vector<ChangeLogEntry>& log, const std::vector<PacketParameter>& kept)
{
    if (!log.empty()) {
        std::vector<std::uint8_t> numbers;
        // Each entry becomes three little-endian 32-bit numbers, 12 bytes in all. For example, row
        // 3 replacing row 1 starts 03 00 00 00 01 00 00 00, followed by the 4 flag bytes.
        numbers.reserve(log.size() * 12);
        for (const ChangeLogEntry& change : log)
            for (std::uint32_t n : { change.row, change.replaces, change.flags }) {
                const auto bytes = littleEndian(n);
                numbers.insert(numbers.end(), bytes.begin(), bytes.end());
            }
        writer.AddParameter(ParamLevel::Dataset, "CHANGE_LOG", typeword::kUi4Array, numbers);
    }
    for (const PacketParameter& p : kept)
        writer.AddParameter(ParamLevel::Dataset, p.name, p.typeWord, p.value);
}

std::span<const std::uint8_t> upToZero(std::span<const std::uint8_t> bytes)
{
    // Without a zero byte, the whole span is kept.
    return bytes.first(std::size_t(std::find(bytes.begin(), bytes.end(), 0) - bytes.begin()));
}

void putCell(IDSWriter& writer, const WrittenColumn& written, const PacketCell& cell)
{
    using namespace typeword;
    if (cell.state != CellState::Value) {
        writer.PutValue(cell.state);
        return;
    }
    const std::uint32_t word = written.typeWord;
    const unsigned base = baseOf(word);
    if (base == unsigned(PacketBase::String)) {
        static constexpr std::uint8_t zero[1] = { 0 };
        auto text = upToZero(cell.bytes);
        // A string is cut at its first zero byte, and an empty one still goes out as a single zero
        // byte.
        writer.PutValue(text.empty() ? std::span<const std::uint8_t>(zero) : text);
    } else if (isVarying(word) && widthOf(word) <= 2) {
        const auto limit = std::size_t(std::max(written.column.units, 0));
        // The value is cut to the column's units; for example, 12 bytes with units 10 keep the
        // first 10. An empty result goes out as null.
        auto bytes = cell.bytes.first(std::min(cell.bytes.size(), limit));
        if (bytes.empty())
            writer.PutValue(CellState::Null);
        else
            writer.PutValue(bytes);
    } else {
        writer.PutValue(cell.bytes);
    }
}

void putRow(IDSWriter& writer, PacketSource& source, const std::vector<WrittenColumn>& columns,
    std::size_t row, std::uint8_t status)
{
    // The status byte precedes the cells of every row.
    writer.PutValue(std::span<const std::uint8_t>(&status, 1));
    for (const WrittenColumn& c : columns)
        putCell(writer, c, source.cell(row, c.index));
}

std::vector<std::uint8_t> build(PacketSource& source, IDSWriter& writer)
{
    const std::vector<WrittenColumn> columns = writtenColumns(source.columns());
    writer.BeginPacket(3, std::uint16_t(columns.size()));
    for (const WrittenColumn& c : columns)
        addColumn(writer, c);
    const std::vector<ChangeLogEntry> log = source.changeLog();
    addDatasetParameters(writer, log, source.datasetParameters());

    const std::size_t rows = source.rowCount();
    for (std::size_t i = 0; i < rows; ++i) {
        // With no pending change, rows follow the default order. Otherwise position i is physical
        // row i, so that the log's row numbers stay valid.
        const std::size_t row = log.empty() ? source.rowInDefaultOrder(i) : i;
        const std::uint8_t status = source.rowStatus(row);
        // Unused rows are skipped only in default order. With a log, every row is kept so that the
        // numbering holds.
        if (log.empty() && (status & rowstatus::kUnused))
            continue;
        putRow(writer, source, columns, row, status);
    }
    return writer.FinishPacket();
}

} // namespace

std::vector<std::uint8_t> buildPacket(PacketSource& source)
{
    IDSWriter writer;
    return build(source, writer);
}

void writePacket(PacketSource& source, PacketFile& file)
{
    try {
        IDSWriter writer(file);
        build(source, writer);
        file.close();
    } catch (...) {
        // Any failure, while building or while closing, leaves the file empty before the exception
        // passes on.
        file.empty();
        throw;
    }
}

} // namespace dravik
