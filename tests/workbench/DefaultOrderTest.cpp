/*
 * Tests the DEFAULT_ORDER parameter built from sort keys and read back, and RowOrder, which sorts
 * a list of row indexes over a RowStore by key fields and finds where one row belongs in such a
 * list. The fixture builds a store of integer, double, text and date fields, filled by add. sorted
 * passes the identity index list 0..n-1 to RowOrder::sort.
 */
#include "workbench/DefaultOrder.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

TEST(DefaultOrder, AttributeIsACountAndFieldNumbersWithDescendingBit)
{
    const SortField keys[] = { { 2, false }, { 0, true } };
    const KeptParam param = defaultOrderParam(keys);
    EXPECT_EQ(param.name, "DEFAULT_ORDER");
    EXPECT_EQ(param.typeWord, 0x00820002u);
    EXPECT_EQ(param.value, std::string("\x03\x00\x01\x80", 4));
    EXPECT_EQ(defaultOrderFields(param, 3), std::vector<SortField>(std::begin(keys), std::end(keys)));
    // Reading back with only two fields drops the key on field index 2 and keeps the rest in
    // order.
    EXPECT_EQ(defaultOrderFields(param, 2), std::vector<SortField>({ { 0, true } })); // field 3 is not there
}

// Rows of (integer, double, text, date), sorted by the keys given.
class RowOrderTest : public ::testing::Test {
protected:
    RowOrderTest()
    {
        for (FieldType type :
            { FieldType::ftInteger, FieldType::ftFloat, FieldType::ftString, FieldType::ftDate }) {
            FieldDef f;
            f.type = type;
            fields.push_back(f);
        }
        // The store is made after the field list is complete, since it takes those fields.
        store = std::make_unique<RowStore>(fields);
    }

    void add(std::optional<int> number, double real, const char* text, std::int32_t date)
    {
        RecordWriter row = store->appendRow();
        // A missing number or a null text pointer leaves that field null.
        if (number)
            row.setInt64(0, *number);
        row.setDouble(1, real);
        if (text)
            row.setBytes(2, text);
        row.setDate(3, date);
    }

    std::vector<std::uint32_t> sorted(std::vector<SortField> keys)
    {
        std::vector<std::uint32_t> rows;
        for (std::uint32_t i = 0; i < store->size(); ++i)
            rows.push_back(i);
        // Only the index list is reordered; the rows in the store stay where they are.
        RowOrder(fields, std::move(keys)).sort(*store, rows);
        return rows;
    }

    std::vector<FieldDef> fields;
    std::unique_ptr<RowStore> store;
};

TEST_F(RowOrderTest, NumbersByValueWithNullsFirst)
{
    add(5, 0, "a", 0);
    add(-3, 0, "a", 0);
    add(std::nullopt, 0, "a", 0);
    add(300, 0, "a", 0);
    // NULL sorts first ascending and last descending.
    EXPECT_EQ(sorted({ { 0, false } }), (std::vector<std::uint32_t> { 2, 1, 0, 3 }));
    EXPECT_EQ(sorted({ { 0, true } }), (std::vector<std::uint32_t> { 3, 0, 1, 2 }));
}

TEST_F(RowOrderTest, LaterKeysDecideBetweenEqualRows)
{
    add(1, 2.5, "b", 10);
    add(1, -1.0, "b", 20);
    add(1, 2.5, "a", 30);
    add(0, 9.0, "z", 40);
    EXPECT_EQ(
        sorted({ { 0, false }, { 2, false }, { 1, true } }), (std::vector<std::uint32_t> { 3, 2, 0, 1 }));
    EXPECT_EQ(sorted({ { 3, true } }), (std::vector<std::uint32_t> { 3, 2, 1, 0 }));
}

TEST_F(RowOrderTest, TextWithCaseSignificantAndEmptyBeforeLetters)
{
    add(0, 0, "b", 0);
    add(0, 0, "B", 0);
    add(0, 0, "", 0);
    add(0, 0, "\xa4\x40", 0); // a Big5 character sorts after ASCII under the C locale
    add(0, 0, nullptr, 0);
    // The expected order is null, empty, "B", "b", then the two-byte character.
    EXPECT_EQ(sorted({ { 2, false } }), (std::vector<std::uint32_t> { 4, 2, 1, 0, 3 }));
}

TEST_F(RowOrderTest, PlaceOfFindsWhereARowGoes)
{
    add(1, 0, "a", 0);
    add(3, 0, "a", 0);
    add(5, 0, "a", 0);
    add(4, 0, "a", 0);
    const RowOrder ascending(fields, { { 0, false } });
    // placeOf gives the position the row should take in the list. Values 1, 3, 5, 4 put row 3
    // between 3 and 5, at position 2.
    EXPECT_EQ(ascending.placeOf(*store, { 0, 1, 2, 3 }, 3), 2u); // up, between 3 and 5
    EXPECT_EQ(ascending.placeOf(*store, { 3, 0, 1, 2 }, 0), 2u); // down
    EXPECT_EQ(ascending.placeOf(*store, { 0, 1, 3, 2 }, 2), 2u); // where it is
    EXPECT_EQ(ascending.placeOf(*store, { 2, 0, 1 }, 0), 2u); // after all the others
    // Descending, the list holds 5, 3, 1, 4, so row 3, with value 4, belongs at position 1.
    EXPECT_EQ(RowOrder(fields, { { 0, true } }).placeOf(*store, { 2, 1, 0, 3 }, 3), 1u);
}

} // namespace
} // namespace dravik
