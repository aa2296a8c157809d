/*
 * Reads go through the owner's record at its current index, and writes go through a RecordWriter
 * the owner hands out for this column. After each write the owner is told which field changed, and
 * every setter takes that same path.
 */
#include "workbench/Field.h"

#include "workbench/ClientDataSet.h"
#include "workbench/DisplayText.h"
#include "workbench/TextInput.h"

namespace dravik {

const FieldDef& Field::def() const
{
    return owner_->fieldDefs()[index_];
}

RecordView Field::current() const
{
    return owner_->recordAt(owner_->currentIndex());
}

std::string Field::displayText() const
{
    return dravik::displayText(def(), current(), index_);
}

template <typename Set> void Field::write(Set set)
{
    // The owner is told only after the setter has run, so a setter that throws never reaches
    // fieldWritten.
    RecordWriter record = owner_->fieldWriter(index_);
    set(record);
    owner_->fieldWritten(index_);
}

void Field::clear()
{
    write([&](RecordWriter& r) { r.setNull(index_); });
}

void Field::setInt64(std::int64_t value)
{
    write([&](RecordWriter& r) { r.setInt64(index_, value); });
}

void Field::setDouble(double value)
{
    write([&](RecordWriter& r) { r.setDouble(index_, value); });
}

void Field::setBytes(std::string_view value)
{
    write([&](RecordWriter& r) { r.setBytes(index_, value); });
}

void Field::setDate(std::int32_t dayNumber)
{
    write([&](RecordWriter& r) { r.setDate(index_, dayNumber); });
}

void Field::setTime(std::uint32_t ticks)
{
    write([&](RecordWriter& r) { r.setTime(index_, ticks); });
}

void Field::setTimeStamp(DayTicks value)
{
    write([&](RecordWriter& r) { r.setTimeStamp(index_, value); });
}

void Field::setText(std::string_view text)
{
    // storeText turns the grid's text form into the stored value, using this field's definition to
    // pick the kind.
    write([&](RecordWriter& r) { storeText(r, def(), index_, text); });
}

} // namespace dravik
