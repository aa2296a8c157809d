#pragma once

#include "workbench/IProvider.h"

#include <optional>
#include <string>

namespace dravik {

class SqlQuery;

// The provider of the result set: its reading side runs the statement object
// it is given and copies every row, with the column descriptions and the
// dataset attributes, into the result set's sink; its writing side turns the
// result set's changes into statements on the same connection.
class DataSetProvider : public IProvider {
public:
    explicit DataSetProvider(SqlQuery& query);

    // Reading side. A non-empty commandText replaces the statement's text.
    // When the provider opened the statement itself, it closes it again once
    // the rows are copied, or when the copy fails.
    void AS_GetRecords(int count, int& recsOut, unsigned options, const std::string& commandText,
        std::span<const ProviderParam> params, RecordSink* sink) override;

    // Writing side.
    std::optional<ErrorsPacket> AS_ApplyUpdates(
        const DeltaPacket& delta, int maxErrors, int& errorCount) override;

    SqlQuery& query() const noexcept { return query_; }

private:
    // Closes the statement if the provider opened it and has not closed it yet.
    void reset() noexcept;
    void deliver(int count, int& recsOut, unsigned options, RecordSink& sink);
    void deliverMetaData(RecordSink& sink);
    int deliverRows(int count, RecordSink& sink);

    SqlQuery& query_;
    bool openedHere_ = false;
};

} // namespace dravik
