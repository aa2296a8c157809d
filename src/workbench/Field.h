#pragma once

#include "platform/DateTimeValue.h"
#include "workbench/FieldDef.h"
#include "workbench/RecordView.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace dravik {

class ClientDataSet;
class RecordWriter;

// A field of a result set, reading and writing the current row: in edit or
// insert state the row being edited, otherwise the current stored row (all null
// when there is none). Values are in the store's representation (see
// RecordView and RecordWriter); setters need edit or insert state.
class Field {
public:
    Field(ClientDataSet& owner, std::size_t index)
        : owner_(&owner)
        , index_(index)
    {
    }

    std::size_t index() const { return index_; }
    const FieldDef& def() const;
    const std::string& name() const { return def().name; }
    FieldType type() const { return def().type; }

    bool isNull() const { return current().isNull(index_); }
    std::int64_t asInt64() const { return current().asInt64(index_); }
    double asDouble() const { return current().asDouble(index_); }
    std::string_view asBytes() const { return current().asBytes(index_); }
    std::int32_t asDate() const { return current().asDate(index_); }
    std::uint32_t asTime() const { return current().asTime(index_); }
    DayTicks asTimeStamp() const { return current().asTimeStamp(index_); }
    std::string displayText() const;

    void clear();
    void setInt64(std::int64_t value);
    void setDouble(double value);
    void setBytes(std::string_view value);
    void setDate(std::int32_t dayNumber);
    void setTime(std::uint32_t ticks);
    void setTimeStamp(DayTicks value);
    // Text in the forms the grid shows (see storeText).
    void setText(std::string_view text);

private:
    RecordView current() const;
    template <typename Set> void write(Set set);

    ClientDataSet* owner_;
    std::size_t index_;
};

} // namespace dravik
