// The reading side of the provider: rows, column descriptions and dataset
// attributes of its statement.
#include "workbench/DataSetProvider.h"

#include "connection/SqlConnection.h"
#include "connection/SqlQuery.h"
#include "workbench/ColumnDescription.h"
#include "workbench/DataSetError.h"
#include "workbench/DefaultOrder.h"
#include "workbench/RowCopier.h"
#include "workbench/SortFields.h"

#include <algorithm>

namespace dravik {

namespace {

constexpr std::uint32_t kLocaleTypeWord = 0x00010004; // "i4"

// Packs the locale code into four bytes, least significant first: 0x12345678 becomes the bytes 78
// 56 34 12.
KeptParam localeParam(std::uint32_t locale)
{
    std::string value(4, '\0');
    for (int i = 0; i < 4; ++i)
        value[static_cast<std::size_t>(i)] = static_cast<char>((locale >> (8 * i)) & 0xFF);
    return { "LCID", kLocaleTypeWord, std::move(value) };
}

// Rows for a result set that already has its fields (a refresh) must fit them.
void checkSameFields(const std::vector<FieldDef>& had, const std::vector<FieldDef>& now)
{
    // Only type and size are compared, so a column renamed or retitled still fits the fields it
    // had.
    const bool same = had.size() == now.size()
        && std::equal(had.begin(), had.end(), now.begin(),
            [](const FieldDef& a, const FieldDef& b) { return a.type == b.type && a.size == b.size; });
    if (!same)
        throw EDataSetError("The statement's columns no longer match the fields of the result set");
}

} // namespace

void DataSetProvider::AS_GetRecords(int count, int& recsOut, unsigned options, const std::string& commandText,
    std::span<const ProviderParam> /*params*/, RecordSink* sink)
{
    // Zeroed first so that a return or throw before any row is copied leaves the count at 0.
    recsOut = 0;
    // grReset closes a statement this provider opened on an earlier call before anything else
    // happens.
    if (options & grReset)
        reset();
    // Asking for no rows and no metadata does nothing beyond the reset, and then needs no sink.
    if (count == 0 && !(options & grMetaData))
        return;
    if (!sink)
        throw EDataSetError("No sink for the rows");
    // Any failure after the sink check closes a statement opened here before rethrowing, so the
    // next call opens it afresh.
    try {
        if (!commandText.empty())
            query_.setText(commandText);
        deliver(count, recsOut, options, *sink);
    } catch (...) {
        reset();
        throw;
    }
    // The number of rows delivered is never -1 ("more to come"): no server
    // cursor stays open while the rows are shown.
    reset();
}

void DataSetProvider::deliver(int count, int& recsOut, unsigned options, RecordSink& sink)
{
    sink.reportProgress();
    // A statement its owner already opened is read from its current row and left open; only one
    // opened here is marked for closing by reset.
    if (!query_.isOpen()) {
        query_.open();
        openedHere_ = true;
    }
    // With metadata the sink's fields are replaced; without it the rows must fit the fields the
    // sink already has.
    if (options & grMetaData)
        deliverMetaData(sink);
    else
        checkSameFields(sink.fields(), describeFields(query_.columns()));
    recsOut = deliverRows(count, sink);
}

void DataSetProvider::deliverMetaData(RecordSink& sink)
{
    std::vector<FieldDef> fields = describeFields(query_.columns());
    std::vector<std::string> names;
    names.reserve(fields.size());
    for (const FieldDef& field : fields)
        names.push_back(field.name);
    // The sort fields are matched against the field names after duplicates were renamed, and the
    // order attribute is added only when any is found.
    const std::vector<SortField> order = sortFieldsOf(query_.commandText(), names);
    sink.setFields(std::move(fields));
    if (!order.empty())
        sink.addParam(defaultOrderParam(order));
    sink.addParam(localeParam(query_.connection().localeCode()));
}

int DataSetProvider::deliverRows(int count, RecordSink& sink)
{
    // A negative count copies until the end of the rows; a count of 0 with metadata delivers the
    // fields and no rows.
    const RowCopier copier(query_.columns(), sink.fields(), query_.row());
    int delivered = 0;
    for (; !query_.eof() && (count < 0 || delivered < count); ++delivered) {
        RecordWriter record = sink.appendRow();
        copier.copy(query_.row(), record);
        sink.rowFilled();
        query_.next();
    }
    sink.reportProgress();
    return delivered;
}

void DataSetProvider::reset() noexcept
{
    if (openedHere_)
        query_.close();
    openedHere_ = false;
}

} // namespace dravik
