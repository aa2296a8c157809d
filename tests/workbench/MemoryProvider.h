#pragma once

#include "workbench/IProvider.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dravik {

// A provider over rows held in the test: delivers them through the sink as the
// real one does, records every call, and answers an apply as the test says.
class MemoryProvider : public IProvider {
public:
    using Row = std::vector<std::optional<std::string>>; // per field: its text, or null

    enum class Answer { write, fail, skipFirst, raise };

    std::vector<FieldDef> fields;
    std::vector<KeptParam> params;
    std::vector<Row> rows;
    Answer answer = Answer::write;
    bool failOpen = false;

    struct Call {
        int count;
        unsigned options;
    };
    std::vector<Call> getRecordsCalls;
    std::vector<std::vector<std::string>> applied; // each Delta received, described

    void AS_GetRecords(int count, int& recsOut, unsigned options, const std::string& commandText,
        std::span<const ProviderParam> params, RecordSink* sink) override;
    std::optional<ErrorsPacket> AS_ApplyUpdates(
        const DeltaPacket& delta, int maxErrors, int& errorCount) override;
};

// One line per record of a Delta: its status, then every field's value as the
// grid shows it ("null", or "=" for a field marked unchanged), separated by "|".
std::vector<std::string> describeDelta(const DeltaPacket& delta);

} // namespace dravik
