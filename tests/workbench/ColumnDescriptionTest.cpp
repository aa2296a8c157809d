/*
 * Checks how describeField turns one server column into a FieldDef and how describeFields names a
 * whole list of columns. Small helpers build SqlColumn inputs and the FieldDef each should become.
 * One table pairs them and a single loop compares every pair. Two further tests cover the flags
 * every field gets and the renaming of repeated names.
 */
#include "workbench/ColumnDescription.h"
#include "SqlColumns.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using Kind = SqlColumnKind;

// Columns are nullable unless told otherwise, so most expected fields in the table are not
// required.
SqlColumn column(Kind kind, bool nullable = true)
{
    SqlColumn c = test::sqlColumn(kind);
    c.nullable = nullable;
    return c;
}

// A text column whose bytes are not its characters times a fixed width.
SqlColumn text(int characters, int bytes, bool fixed)
{
    // The byte length is set after the helper builds the column, so it can differ from the
    // character count; the expected sizes follow it, e.g. CHAR(200) BIG_5 with 400 bytes expects
    // size 400.
    SqlColumn c = test::textColumn(characters, fixed);
    c.byteLength = bytes;
    return c;
}

// Every expected field is named "V", and size, precision and scale default to zero, so a case only
// sets what its type uses.
FieldDef field(FieldType type, int size = 0, int precision = 0, int scale = 0)
{
    FieldDef f;
    f.name = "V";
    f.type = type;
    f.size = size;
    f.precision = precision;
    f.scale = scale;
    return f;
}

FieldDef fixed(FieldDef f)
{
    f.fixedLength = true;
    return f;
}

FieldDef required(FieldDef f)
{
    f.required = true;
    return f;
}

struct DescriptionCase {
    const char* what;
    SqlColumn column;
    FieldDef field;
};

// The decimal rows fix several rules. A precision below the scale is raised to it (2,3 gives 3,3).
// A negative scale counts as its absolute value. Scale 5 or precision 19 moves to ftFMTBcd. 38
// digits are capped at precision 32, with scale 8 replacing 0 or 38 while scale 6 is kept.
const DescriptionCase descriptionCases[] = {
    { "VARCHAR(40)", text(40, 40, false), field(FieldType::ftString, 40) },
    { "CHAR(10)", text(10, 10, true), fixed(field(FieldType::ftString, 10)) },
    // Sizes count the bytes the server sends, whatever the character set.
    { "CHAR(200) BIG_5", text(200, 400, true), fixed(field(FieldType::ftString, 400)) },
    { "VARCHAR(100) UTF8", text(100, 400, false), field(FieldType::ftString, 400) },
    { "CHAR(0), the literal ''", text(0, 0, true), field(FieldType::ftUnknown) },
    { "SMALLINT", column(Kind::Int16), field(FieldType::ftSmallint) },
    { "INTEGER NOT NULL", column(Kind::Int32, false), required(field(FieldType::ftInteger)) },
    { "BIGINT", column(Kind::Int64), field(FieldType::ftLargeint) },
    { "DOUBLE PRECISION", column(Kind::Float), field(FieldType::ftFloat, 0, 15) },
    { "NUMERIC(4,2)", test::decimalColumn(5, 2), field(FieldType::ftBCD, 0, 5, 2) },
    { "NUMERIC(9,4)", test::decimalColumn(10, 4), field(FieldType::ftBCD, 0, 10, 4) },
    { "NUMERIC(9,5): scale beyond a BCD's", test::decimalColumn(10, 5),
        field(FieldType::ftFMTBcd, 0, 10, 5) },
    { "NUMERIC(15,2): precision beyond a BCD's", test::decimalColumn(19, 2),
        field(FieldType::ftFMTBcd, 0, 19, 2) },
    { "precision below the scale", test::decimalColumn(2, 3), field(FieldType::ftBCD, 0, 3, 3) },
    { "scale reported negative", test::decimalColumn(10, -2), field(FieldType::ftBCD, 0, 10, 2) },
    { "38 digits, scale 0", test::decimalColumn(38, 0), field(FieldType::ftFMTBcd, 0, 32, 8) },
    { "38 digits, scale 38", test::decimalColumn(38, 38), field(FieldType::ftFMTBcd, 0, 32, 8) },
    { "38 digits, scale 6", test::decimalColumn(38, 6), field(FieldType::ftFMTBcd, 0, 32, 6) },
    { "DATE", column(Kind::Date), field(FieldType::ftDate) },
    { "TIME", column(Kind::Time), field(FieldType::ftTime) },
    { "TIMESTAMP", column(Kind::Timestamp), field(FieldType::ftDateTime) },
    { "BOOLEAN", column(Kind::Boolean), field(FieldType::ftBoolean) },
    { "BLOB SUB_TYPE 1", test::blobColumn(true), field(FieldType::ftMemo) },
    { "BLOB SUB_TYPE 0", test::blobColumn(false), field(FieldType::ftBlob) },
    { "a kind the driver does not read, NOT NULL", column(Kind::Unknown, false),
        field(FieldType::ftUnknown) },
};

TEST(ColumnDescription, EachColumnKindGivesItsField)
{
    for (const DescriptionCase& c : descriptionCases) {
        // Labels any failure with the case's SQL text, since every case runs inside the one test.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(describeField(c.column), c.field);
    }
}

TEST(ColumnDescription, ReadOnlyColumnsGiveReadOnlyFieldsAndEveryFieldIsUsedInStatements)
{
    SqlColumn c = column(Kind::Int32);
    c.readOnly = true;
    const FieldDef f = describeField(c);
    EXPECT_TRUE(f.readOnly);
    // Both flags are expected even on a read-only column, so read-only does not remove a field
    // from generated statements.
    EXPECT_EQ(f.providerFlags, pfInUpdate | pfInWhere);
    EXPECT_TRUE(f.origin.empty());
    EXPECT_TRUE(f.visible);
}

TEST(ColumnDescription, NamesTakenByEarlierFieldsGetTheFirstFreeNumber)
{
    std::vector<SqlColumn> columns;
    for (const char* name : { "ID", "ID", "id", "ID_1", "NAME", "ID" }) {
        columns.push_back(column(Kind::Int32));
        columns.back().name = name;
    }
    std::vector<std::string> names;
    for (const FieldDef& f : describeFields(columns))
        names.push_back(f.name);
    // Traced: the first ID keeps its name and the second takes ID_1. "id" clashes without regard
    // to case and takes id_2, keeping its own spelling. The column named ID_1 finds its name taken
    // and becomes ID_1_1. The last ID skips the taken ID_1 and id_2 and gets ID_3.
    EXPECT_EQ(names, (std::vector<std::string> { "ID", "ID_1", "id_2", "ID_1_1", "NAME", "ID_3" }));
}

} // namespace
} // namespace dravik
