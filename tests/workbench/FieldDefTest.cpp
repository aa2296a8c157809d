/*
 * Tests how field names are made unique and how a field's byte size and display width follow from
 * its definition. The uniqueFieldName cases show that a name clashing with one already present
 * gets "_" plus the first number not yet taken. The clash test ignores letter case, but only
 * outside double-byte characters. The last test checks dataSize and displayWidth against a field's
 * type and size.
 */
#include "workbench/FieldDef.h"
#include "SystemCodeSet.h"
#include "workbench/UniqueFieldName.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

// Adds the names one at a time, each made unique against only the fields accepted before it, so
// the order of the input decides which name gets a suffix.
std::vector<std::string> uniqueNames(const std::vector<std::string>& names)
{
    std::vector<FieldDef> fields;
    for (const std::string& name : names) {
        FieldDef f;
        f.name = uniqueFieldName(name, fields);
        fields.push_back(f);
    }
    std::vector<std::string> result;
    for (const FieldDef& f : fields)
        result.push_back(f.name);
    return result;
}

TEST(UniqueFieldName, AppendsTheFirstFreeNumber)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(uniqueNames({ "ID", "NAME" }), (Names { "ID", "NAME" }));
    EXPECT_EQ(uniqueNames({ "ID", "ID" }), (Names { "ID", "ID_1" }));
    EXPECT_EQ(uniqueNames({ "ID", "ID", "ID" }), (Names { "ID", "ID_1", "ID_2" }));
    // "ID_1" is already taken when the second "ID" comes, so the first free number is 2.
    EXPECT_EQ(uniqueNames({ "ID", "ID_1", "ID" }), (Names { "ID", "ID_1", "ID_2" }));
    // A suffixed name given first still counts: the second "ID" skips 1 and becomes "ID_2".
    EXPECT_EQ(uniqueNames({ "ID_1", "ID", "ID" }), (Names { "ID_1", "ID", "ID_2" }));
    // The clash test ignores letter case, so "ID" clashes with "id" and takes the suffix, while
    // "id" keeps its own case.
    EXPECT_EQ(uniqueNames({ "id", "ID" }), (Names { "id", "ID_1" }));
    // An empty name is still a name: its duplicate becomes "_1".
    EXPECT_EQ(uniqueNames({ "", "" }), (Names { "", "_1" }));
}

// 乙 is A4 41 and 兀 A4 61: the second bytes differ only as "A" and "a" do.
TEST(UniqueFieldName, Big5NamesThatDifferInASecondByteLetterAreDifferentNames)
{
    using Names = std::vector<std::string>;
    // Held in a named local until the test ends, so every call below runs while it exists.
    const test::SystemCodeSet big5("BIG5");
    EXPECT_EQ(uniqueNames({ "\xA4\x41", "\xA4\x61" }), (Names { "\xA4\x41", "\xA4\x61" }));
    EXPECT_EQ(uniqueNames({ "\xA4\x61", "\xA4\x61" }), (Names { "\xA4\x61", "\xA4\x61_1" }));
    EXPECT_FALSE(sameFieldName("\xA4\x41", "\xA4\x61"));
    // A plain letter ahead of the double-byte character still compares without regard to case.
    EXPECT_TRUE(sameFieldName("n\xA4\x61", "N\xA4\x61"));
}

TEST(FieldDef, DataSizeAndDisplayWidth)
{
    FieldDef text;
    text.type = FieldType::ftString;
    text.size = 40;
    // A text field of size 40 takes one byte more than its size in the row, while its display
    // width is the size itself.
    EXPECT_EQ(dataSize(text), 41);
    EXPECT_EQ(displayWidth(text), 40);
    FieldDef memo;
    memo.type = FieldType::ftMemo;
    // A memo with no size set takes no bytes here.
    EXPECT_EQ(dataSize(memo), 0);
}

} // namespace
} // namespace dravik
