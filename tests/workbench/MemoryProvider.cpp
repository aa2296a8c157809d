/*
 * Serves a test's in-memory rows through the provider interface and logs what the result set asks
 * of it. AS_GetRecords logs each call, sends the fields and kept parameters when metadata is asked
 * for, then writes every row as text through the sink. AS_ApplyUpdates logs each delta as
 * describeDelta lines, then writes, fails, skips or throws as `answer` says.
 */
#include "MemoryProvider.h"

#include "workbench/DisplayText.h"
#include "workbench/TextInput.h"

namespace dravik {

// The call is logged before anything else, so even a zero-count or failing call shows in
// getRecordsCalls.
void MemoryProvider::AS_GetRecords(int count, int& recsOut, unsigned options, const std::string&,
    std::span<const ProviderParam>, RecordSink* sink)
{
    getRecordsCalls.push_back({ count, options });
    recsOut = 0;
    // A zero count returns before the failOpen check, so only a call that asks for rows can fail.
    if (count == 0)
        return;
    if (failOpen)
        throw std::runtime_error("statement failed");
    // Fields and parameters go out only when the grMetaData bit is set.
    if (options & grMetaData) {
        sink->setFields(fields);
        for (const KeptParam& param : params)
            sink->addParam(param);
    }
    // All rows are sent whatever count asks for.
    for (const Row& row : rows) {
        RecordWriter record = sink->appendRow();
        // A null entry is skipped, so that field is left as appendRow made it.
        for (std::size_t f = 0; f < row.size(); ++f)
            if (row[f])
                storeText(record, fields[f], f, *row[f]);
        ++recsOut;
    }
}

std::optional<ErrorsPacket> MemoryProvider::AS_ApplyUpdates(const DeltaPacket& delta, int, int& errorCount)
{
    // The delta is logged before the answer is chosen, so even the throwing answer leaves a record
    // of what was applied.
    applied.push_back(describeDelta(delta));
    errorCount = 0;
    switch (answer) {
    case Answer::write:
        return std::nullopt;
    case Answer::raise:
        throw std::runtime_error("connection lost");
    case Answer::fail:
        errorCount = 1;
        // One error for record 1 with an abort response, as a failed conflict check reports it.
        return ErrorsPacket { { 1, errorResponse(ResolverResponse::rrAbort),
            "Record not found or changed by another user", "", 1, 0 } };
    case Answer::skipFirst:
        errorCount = 1;
        return ErrorsPacket { { 1, errorResponse(ResolverResponse::rrSkip), "skipped", "", 1, 0 } };
    }
    return std::nullopt;
}

std::vector<std::string> describeDelta(const DeltaPacket& delta)
{
    // Indexed by the status's numeric value, so the entries follow the enum's order.
    static const char* const kStatus[] = { "old", "modified", "inserted", "deleted" };
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < delta.recordCount(); ++r) {
        const DeltaRecord& record = delta.record(r);
        std::string line = kStatus[static_cast<int>(record.status)];
        for (std::size_t f = 0; f < delta.fields().size(); ++f) {
            line += "|";
            // "=" is used only for modified records, where the unchanged flag is set for a field.
            if (record.status == UpdateStatus::usModified && record.unchanged[f])
                line += "=";
            else if (record.values.isNull(f))
                line += "null";
            else if (isBlobType(delta.fields()[f].type))
                line += record.values.asBytes(f);
            else
                line += displayText(delta.fields()[f], record.values, f);
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace dravik
