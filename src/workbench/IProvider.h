#pragma once

#include "workbench/DeltaPacket.h"
#include "workbench/ErrorsPacket.h"
#include "workbench/RecordSink.h"

#include <optional>
#include <span>
#include <string>

namespace dravik {

// Options of AS_GetRecords.
enum GetRecordsOption : unsigned {
    grMetaData = 1, // deliver the field descriptions and dataset attributes first
    grReset = 2, // close and forget the statement first; Count 0 does nothing else
};

// A named parameter value sent with a statement text (the result set sends none).
struct ProviderParam {
    std::string name;
    std::string value;
};

// Where a result set's rows come from and its changes go to.
class IProvider {
public:
    virtual ~IProvider() = default;

    // Delivers up to count rows (-1: all) into sink, after the field descriptions
    // and dataset attributes when options has grMetaData, and sets recsOut to the
    // number of rows delivered. A non-empty commandText replaces the provider's
    // statement. count 0 with grReset only resets; sink may then be null.
    virtual void AS_GetRecords(int count, int& recsOut, unsigned options, const std::string& commandText,
        std::span<const ProviderParam> params, RecordSink* sink)
        = 0;

    // Writes the changes of delta; returns no value when every change was
    // written, otherwise the errors packet, and sets errorCount to the number of
    // failed changes. Throws when it fails outside the single changes.
    virtual std::optional<ErrorsPacket> AS_ApplyUpdates(
        const DeltaPacket& delta, int maxErrors, int& errorCount)
        = 0;
};

} // namespace dravik
