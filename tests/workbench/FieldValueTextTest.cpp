/*
 * Checks how typed text becomes a stored field value and how that value reads back as text, one
 * case per field type. Each case builds a one-field RowStore with the case's type, scale and size.
 * It passes the text through storeText and compares displayText with the expected form. Refused
 * text must throw EDataSetError and leave the field null. formatScaled is also checked on its own
 * at the extremes.
 */
#include "workbench/DataSetError.h"
#include "workbench/DisplayText.h"
#include "workbench/RowStore.h"
#include "workbench/TextInput.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

// One row of the table; size stays 0 unless a case sets it, as the text-length and byte-length
// cases do.
struct TextCase {
    FieldType type;
    int scale;
    const char* typed; // nullptr: leave the field null
    const char* shown; // nullptr: the text is refused
    int size = 0;
};

class FieldValueText : public ::testing::TestWithParam<TextCase> { };

TEST_P(FieldValueText, StoresTypedTextAndShowsIt)
{
    const TextCase& c = GetParam();
    FieldDef field;
    field.name = "F";
    field.type = c.type;
    field.scale = c.scale;
    field.size = c.size;
    RowStore store({ field });
    RecordWriter row = store.appendRow();
    // A refused text is checked and the case returns, so displayText is never called on it.
    if (!c.shown) {
        EXPECT_THROW(storeText(row, field, 0, c.typed), EDataSetError);
        // The failed store must write nothing: the field stays as appendRow left it, null.
        EXPECT_TRUE(store.view(0).isNull(0));
        return;
    }
    // With no text the field stays null, which lets the blob cases show how null reads, e.g.
    // "(Memo)" rather than "(MEMO)".
    if (c.typed)
        storeText(row, field, 0, c.typed);
    EXPECT_EQ(displayText(field, store.view(0), 0), c.shown);
}

// The cases show that 2147483648 is one past the 32-bit range and is refused. With scale 2, "7"
// reads "7.00" and "1.005" rounds to "1.01". A date alone as a timestamp gets "00:00:00". VarBytes
// read as upper-case hex. String and FixedChar sizes count bytes, so four bytes fit a size of 4
// and a fifth is refused. A memo is not held to its size. Blob types show their name in capitals
// when they hold a value, even an empty one, and in mixed case when null.
INSTANTIATE_TEST_SUITE_P(ResultSet, FieldValueText,
    ::testing::Values(TextCase { FieldType::ftInteger, 0, "-42", "-42" },
        TextCase { FieldType::ftInteger, 0, "+7", "7" }, TextCase { FieldType::ftInteger, 0, "", "" },
        TextCase { FieldType::ftInteger, 0, "4x", nullptr },
        TextCase { FieldType::ftInteger, 0, "2147483648", nullptr },
        TextCase { FieldType::ftSmallint, 0, "-32769", nullptr },
        TextCase { FieldType::ftLargeint, 0, "-9223372036854775808", "-9223372036854775808" },
        TextCase { FieldType::ftFloat, 0, "0.1", "0.1" },
        TextCase { FieldType::ftFloat, 0, "-1.5e3", "-1500" },
        TextCase { FieldType::ftFloat, 0, "1e", nullptr },
        TextCase { FieldType::ftBCD, 2, "123.45", "123.45" },
        TextCase { FieldType::ftBCD, 2, "-0.05", "-0.05" }, TextCase { FieldType::ftBCD, 2, "7", "7.00" },
        TextCase { FieldType::ftBCD, 2, "1.005", "1.01" }, TextCase { FieldType::ftBCD, 2, ".5", "0.50" },
        TextCase { FieldType::ftBCD, 0, "12", "12" },
        TextCase { FieldType::ftFMTBcd, 4, "-12.3", "-12.3000" },
        TextCase { FieldType::ftBCD, 2, "1.2.3", nullptr }, TextCase { FieldType::ftBCD, 2, "-", nullptr },
        TextCase { FieldType::ftDate, 0, "1899-12-30", "1899-12-30" },
        TextCase { FieldType::ftDate, 0, "2024-02-29", "2024-02-29" },
        TextCase { FieldType::ftDate, 0, "2023-02-29", nullptr },
        TextCase { FieldType::ftDate, 0, "2023-13-01", nullptr },
        TextCase { FieldType::ftTime, 0, "01:02:03", "01:02:03" },
        TextCase { FieldType::ftTime, 0, "23:59", "23:59:00" },
        TextCase { FieldType::ftTime, 0, "01:00:00.0005", "01:00:00.0005" },
        TextCase { FieldType::ftTime, 0, "12:00:00.5", "12:00:00.5" },
        TextCase { FieldType::ftTime, 0, "24:00:00", nullptr },
        TextCase { FieldType::ftTime, 0, "1:2:3:4", nullptr },
        TextCase { FieldType::ftTimeStamp, 0, "2001-09-11 08:46:00", "2001-09-11 08:46:00" },
        TextCase { FieldType::ftTimeStamp, 0, "2001-09-11", "2001-09-11 00:00:00" },
        TextCase { FieldType::ftTimeStamp, 0, "2001-09-11 25:00", nullptr },
        TextCase { FieldType::ftBoolean, 0, "True", "True" },
        TextCase { FieldType::ftBoolean, 0, "0", nullptr }, TextCase { FieldType::ftString, 0, "", "" },
        TextCase { FieldType::ftFixedChar, 0, "ab  ", "ab  " },
        TextCase { FieldType::ftVarBytes, 0, "\x01\xab", "01AB" },
        TextCase { FieldType::ftString, 0, "abcd", "abcd", 4 },
        TextCase { FieldType::ftString, 0, "abcde", nullptr, 4 },
        TextCase { FieldType::ftFixedChar, 0, "\xA4\xA4\xA4\xE5", "\xA4\xA4\xA4\xE5", 4 },
        TextCase { FieldType::ftFixedChar, 0, "\xA4\xA4\xA4\xE5x", nullptr, 4 },
        TextCase { FieldType::ftVarBytes, 0, "\x01\x02\x03", nullptr, 2 },
        TextCase { FieldType::ftMemo, 0, "longer than its size", "(MEMO)", 8 },
        TextCase { FieldType::ftMemo, 0, "text", "(MEMO)" },
        TextCase { FieldType::ftMemo, 0, nullptr, "(Memo)" }, TextCase { FieldType::ftBlob, 0, "", "(BLOB)" },
        TextCase { FieldType::ftBlob, 0, nullptr, "(Blob)" },
        TextCase { FieldType::ftGraphic, 0, "x", "(GRAPHIC)" },
        TextCase { FieldType::ftOraClob, 0, nullptr, "(HugeClob)" }));

TEST(FieldValueText, ScaledValuesShowEveryScaleDigit)
{
    // The smallest int64 with scale 4 still prints every digit, with no overflow from taking its
    // sign away.
    EXPECT_EQ(formatScaled(std::numeric_limits<std::int64_t>::min(), 4), "-922337203685477.5808");
    // Digits short of the scale are padded with leading zeros: 5 at scale 3 reads "0.005".
    EXPECT_EQ(formatScaled(5, 3), "0.005");
    EXPECT_EQ(formatScaled(0, 2), "0.00");
}

} // namespace
} // namespace dravik
