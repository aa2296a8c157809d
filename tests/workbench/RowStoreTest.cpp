/*
 * Tests RowStore, the typed row buffer, together with its RecordWriter and RecordView accessors.
 * Rows are added with appendRow or appendCopy and filled through a writer; the checks then read
 * them back through store.view. The tests cover round trips for each field type, null handling,
 * values a field must refuse, byte values of very different lengths over many rows, shared byte
 * storage between copied rows, and sameValue comparison.
 */
#include "workbench/RowStore.h"
#include "workbench/DataSetError.h"

#include <gtest/gtest.h>

#include <limits>

namespace dravik {
namespace {

// Builds a field definition from just a type and scale; every field is named "F".
FieldDef def(FieldType type, int scale = 0)
{
    FieldDef f;
    f.name = "F";
    f.type = type;
    f.scale = scale;
    return f;
}

TEST(RowStore, KeepsEveryKindInItsRepresentation)
{
    RowStore store({ def(FieldType::ftSmallint), def(FieldType::ftInteger), def(FieldType::ftLargeint),
        def(FieldType::ftFloat), def(FieldType::ftBCD, 2), def(FieldType::ftDate), def(FieldType::ftTime),
        def(FieldType::ftTimeStamp), def(FieldType::ftFixedChar), def(FieldType::ftBlob),
        def(FieldType::ftADT) });
    RecordWriter row = store.appendRow();
    row.setInt64(0, -32768);
    row.setInt64(1, std::numeric_limits<std::int32_t>::min());
    row.setInt64(2, std::numeric_limits<std::int64_t>::min());
    row.setDouble(3, -0.1);
    // BCD with scale 2 keeps the integer -12345 and reads it back as a double as -123.45.
    row.setInt64(4, -12345);
    row.setDate(5, 693594);
    row.setTime(6, kTicksPerDay - 1);
    row.setTimeStamp(7, { 738000, 12345 });
    // Fixed-width text keeps its trailing spaces, and the blob keeps an embedded zero byte.
    row.setBytes(8, "ab  ");
    row.setBytes(9, std::string("\0\xff", 2));

    const RecordView v = store.view(0);
    EXPECT_EQ(v.asInt64(0), -32768);
    EXPECT_EQ(v.asInt64(1), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(v.asInt64(2), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(v.asDouble(3), -0.1);
    EXPECT_EQ(v.asInt64(4), -12345);
    EXPECT_DOUBLE_EQ(v.asDouble(4), -123.45);
    EXPECT_EQ(v.asDate(5), 693594);
    EXPECT_EQ(v.asTime(6), kTicksPerDay - 1);
    EXPECT_EQ(v.asTimeStamp(7), (DayTicks { 738000, 12345 }));
    // A timestamp can be read whole or as just its date or its time part.
    EXPECT_EQ(v.asDate(7), 738000);
    EXPECT_EQ(v.asTime(7), 12345u);
    EXPECT_EQ(v.asBytes(8), "ab  ");
    EXPECT_EQ(v.asBytes(9), std::string_view("\0\xff", 2));
    for (std::size_t f = 0; f < 10; ++f)
        EXPECT_FALSE(v.isNull(f)) << f;
    // The ADT field was never written, so it is the only one still null.
    EXPECT_TRUE(v.isNull(10));
    EXPECT_EQ(v.status(), rowstatus::kUnchanged);
}

TEST(RowStore, NewRowsAreNullAndNullReadsAsZero)
{
    // A fresh row is all nulls; a null reads as 0 or as an empty byte string instead of failing.
    RowStore store({ def(FieldType::ftInteger), def(FieldType::ftString) });
    store.appendRow();
    const RecordView v = store.view(0);
    EXPECT_TRUE(v.isNull(0));
    EXPECT_TRUE(v.isNull(1));
    EXPECT_EQ(v.asInt64(0), 0);
    EXPECT_EQ(v.asBytes(1), "");
}

TEST(RowStore, RefusesValuesTheFieldCannotTake)
{
    RowStore store({ def(FieldType::ftSmallint), def(FieldType::ftString), def(FieldType::ftTime),
        def(FieldType::ftInteger) });
    RecordWriter row = store.appendRow();
    EXPECT_THROW(row.setInt64(0, 32768), EDataSetError);
    // This double lies below the smallint minimum, and truncating it would give -32768, which is
    // in range; the store refuses it all the same.
    EXPECT_THROW(row.setDouble(0, -32768.6), EDataSetError);
    EXPECT_THROW(row.setInt64(1, 1), EDataSetError);
    // A time must be below kTicksPerDay, so one full day is refused.
    EXPECT_THROW(row.setTime(2, kTicksPerDay), EDataSetError);
    EXPECT_THROW(row.setDouble(3, 1e300), EDataSetError);
    EXPECT_THROW(store.view(0).asBytes(0), EDataSetError);
    EXPECT_THROW(store.view(0).asInt64(1), EDataSetError);
    // A refused write leaves the field null.
    EXPECT_TRUE(store.view(0).isNull(0));
}

TEST(RowStore, ValuesOfEverySizeSurviveManyRows)
{
    // Lengths around the varint steps and values too large to share a chunk.
    const std::size_t lengths[] = { 0, 1, 127, 128, 16383, 16384, 600000, 5000000 };
    RowStore store({ def(FieldType::ftInteger), def(FieldType::ftBlob) });
    for (int i = 0; i < 200000; ++i) {
        RecordWriter row = store.appendRow();
        row.setInt64(0, i);
        // The lengths cycle with i; for example row 6 gets 600000 bytes, but row 70, also 600000
        // long, is past row 64 and too long, so its blob is left null.
        const std::size_t length = lengths[static_cast<std::size_t>(i) % std::size(lengths)];
        if (i < 64 || length < 1000)
            row.setBytes(1, std::string(length, static_cast<char>('a' + i % 26)));
    }
    ASSERT_EQ(store.size(), 200000u);
    for (std::uint32_t i = 0; i < store.size(); ++i) {
        const RecordView v = store.view(i);
        ASSERT_EQ(v.asInt64(0), i);
        const std::size_t length = lengths[i % std::size(lengths)];
        if (i < 64 || length < 1000) {
            const std::string_view bytes = v.asBytes(1);
            ASSERT_EQ(bytes.size(), length) << i;
            // Each value is filled with the letter 'a' + i % 26, so a row that picked up another
            // row's bytes would fail here.
            ASSERT_TRUE(bytes.empty()
                || (bytes.front() == 'a' + static_cast<int>(i % 26) && bytes.back() == bytes.front()));
        } else {
            ASSERT_TRUE(v.isNull(1));
        }
    }
}

TEST(RowStore, CopiedRowSharesItsStoredBytes)
{
    RowStore store({ def(FieldType::ftBlob), def(FieldType::ftString) });
    RecordWriter row = store.appendRow();
    row.setBytes(0, "blob");
    row.setBytes(1, "text");
    // The copy shares the original's blob bytes; rewriting its string field through a writer on
    // the copy's raw record then gets a new handle.
    const std::uint32_t copy = store.appendCopy(store.record(0));
    RecordWriter(store.layout(), store.arena(), const_cast<char*>(store.record(copy))).setBytes(1, "text");

    EXPECT_EQ(store.view(0).bytesHandle(0), store.view(copy).bytesHandle(0));
    EXPECT_NE(store.view(0).bytesHandle(1), store.view(copy).bytesHandle(1));
    EXPECT_TRUE(store.view(0).sameValue(1, store.view(copy))); // same content
    // Status is kept per row, so marking the copy leaves the original unchanged.
    store.setStatus(copy, rowstatus::kModified);
    EXPECT_EQ(store.status(copy), rowstatus::kModified);
    EXPECT_EQ(store.status(0), rowstatus::kUnchanged);
}

TEST(RowStore, SameValueComparesNullsAndValues)
{
    RowStore store({ def(FieldType::ftInteger), def(FieldType::ftFloat) });
    store.appendRow().setInt64(0, 5);
    store.appendRow().setInt64(0, 5);
    RecordWriter third = store.appendRow();
    third.setInt64(0, 6);
    third.setDouble(1, 0);
    EXPECT_TRUE(store.view(0).sameValue(0, store.view(1)));
    EXPECT_TRUE(store.view(0).sameValue(1, store.view(1))); // both null
    EXPECT_FALSE(store.view(0).sameValue(0, store.view(2)));
    // A null and a stored 0 are different values, while two nulls count as the same.
    EXPECT_FALSE(store.view(0).sameValue(1, store.view(2))); // null against 0
}

} // namespace
} // namespace dravik
