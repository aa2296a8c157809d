#pragma once

#include "platform/CodePage.h"
#include "report/PacketSource.h"
#include "workbench/ClientDataSet.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace dravik {

// Shows a result set to the packet builder. Packet rows are the stored row
// versions that a packet lists, in physical order: every version but those a
// merge made obsolete; the change log's row numbers count them.
//
// Values go out in packet encoding: times as milliseconds, "dateTime" as a
// double, SQL timestamps with the fraction in milliseconds, decimals as 18-byte
// decimals of the field's precision. A BLOB of a modified row that still holds
// the stored BLOB of the version it replaced is not changed.
//
// A column name longer than a packet holds goes out shortened (see
// packetColumnNames), cut between characters of `codePage`: the locale's when
// none is given.
//
// The result set must stay open and unchanged while the source is used; a row
// being inserted is left out.
class ClientDataSetPacketSource : public PacketSource {
public:
    explicit ClientDataSetPacketSource(const ClientDataSet& data, const CodePage* codePage = nullptr);

    std::vector<SourceColumn> columns() const override;
    std::vector<PacketParameter> datasetParameters() const override;
    std::size_t rowCount() const override;
    std::size_t rowInDefaultOrder(std::size_t position) const override;
    std::uint8_t rowStatus(std::size_t row) const override;
    PacketCell cell(std::size_t row, std::size_t column) override;
    std::vector<ChangeLogEntry> changeLog() const override;

private:
    bool blobNotChanged(std::uint32_t row, std::size_t column) const;
    PacketCell encoded(const RecordView& record, std::size_t column);
    PacketCell encodedTimeStamp(const RecordView& record, std::size_t column);
    template <typename T> PacketCell scratchValue(T value);

    std::uint32_t storedRow(std::size_t row) const;
    std::uint32_t packetRow(std::uint32_t stored) const;

    // The row maps cost nothing while every stored version is listed and the
    // grid's order holds no row being inserted, as after a fresh load.
    const ClientDataSet& data_;
    const CodePage* codePage_;
    const RowStore& store_;
    bool allListed_ = true;
    std::vector<std::uint32_t> rows_; // packet row -> stored row, ascending, unless all are listed
    std::vector<std::uint32_t> ownOrder_; // the grid's order without the row being inserted
    const std::vector<std::uint32_t>* order_; // position -> stored row
    std::unordered_map<std::uint32_t, std::uint32_t> replaced_; // modified version -> the one it replaced
    std::array<std::uint8_t, 18> scratch_ {};
};

} // namespace dravik
