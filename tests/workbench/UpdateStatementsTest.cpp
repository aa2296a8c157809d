/*
 * Checks the statements updateStatementFor builds from a Delta without sending them: the data
 * set's changes stay pending, and each test takes the statement for the last delta record. Tests
 * compare the update, insert and delete layouts as text along with the order of their parameters.
 * Others check the rules that put fields into the set and where lists, and the SqlValue type each
 * field type is sent as.
 */
#include "workbench/UpdateStatements.h"
#include "ResultSetFixture.h"
#include "SqlValueText.h"
#include "platform/DateTimeValue.h"
#include "connection/SqlIdentifier.h"
#include "workbench/UpdateError.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using Lines = std::vector<std::string>;

// A result of SELECT * FROM CUSTOMER (ID integer, NAME text, NOTE memo) whose
// changes stay pending, so that each test reads the statement its Delta gives.
class UpdateStatementsTest : public ::testing::Test {
protected:
    // A plain MemoryProvider has no resolver, so post and delete only record changes in the Delta.
    void open(std::vector<MemoryProvider::Row> rows)
    {
        provider.fields = { fieldDef("ID", FieldType::ftInteger), fieldDef("NAME", FieldType::ftString, 20),
            fieldDef("NOTE", FieldType::ftMemo) };
        provider.rows = std::move(rows);
        data.setProvider(&provider);
        data.open();
    }

    void setName(const char* name)
    {
        data.edit();
        data.fieldByName("NAME").setText(name);
        data.post();
    }

    // The statement for the last record of the Delta.
    std::optional<UpdateStatement> statement(const std::string& quote = "\"")
    {
        // The table name gets the same quote as the field names, so an empty quote leaves both
        // bare.
        delta = data.Delta();
        return updateStatementFor(
            delta, delta.recordCount() - 1, { quoteIdentifier("CUSTOMER", quote), quote });
    }

    MemoryProvider provider;
    ClientDataSet data;
    DeltaPacket delta;
};

// The set value comes first in the parameters, then the old values for the where list in field
// order; the memo NOTE is left out of the where list.
TEST_F(UpdateStatementsTest, ChangingANameSendsFiveLinesSetValueFirstThenTheOldValues)
{
    open({ { "7", "Ann", std::nullopt } });
    setName("Bob");
    const auto update = statement();
    ASSERT_TRUE(update);
    EXPECT_EQ(update->text(),
        "update \"CUSTOMER\"  set\r\n"
        " \"NAME\" = ?\r\n"
        "where\r\n"
        " \"ID\" = ? and\r\n"
        " \"NAME\" = ?\r\n");
    EXPECT_EQ(sqlValueTexts(update->params), (Lines { "text:Bob", "int:7", "text:Ann" }));
}

// An old null becomes "is null" with no parameter, so the where list has one '?' fewer than it has
// lines.
TEST_F(UpdateStatementsTest, AnOldNullIsMatchedWithIsNullAndNoParameter)
{
    open({ { "7", std::nullopt, std::nullopt } });
    setName("Bob");
    const auto update = statement();
    ASSERT_TRUE(update);
    EXPECT_EQ(update->lines,
        (Lines {
            "update \"CUSTOMER\"  set", " \"NAME\" = ?", "where", " \"ID\" = ? and", " \"NAME\" is null" }));
    EXPECT_EQ(sqlValueTexts(update->params), (Lines { "text:Bob", "int:7" }));
}

// Every field is named, NOTE included, and because it was never set it is sent as a null
// parameter.
TEST_F(UpdateStatementsTest, AnInsertNamesEveryFieldAndSendsNullForOneNeverSet)
{
    open({ { "7", "Ann", std::nullopt } });
    data.append();
    data.fieldByName("ID").setText("8");
    data.fieldByName("NAME").setText("Cid");
    data.post();
    const auto insert = statement();
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->text(),
        "insert into \"CUSTOMER\"\r\n"
        "  (\"ID\", \"NAME\", \"NOTE\")\r\n"
        "values\r\n"
        "  (?, ?, ?)\r\n");
    EXPECT_EQ(sqlValueTexts(insert->params), (Lines { "int:8", "text:Cid", "null" }));
}

// The delete's first line ends in a blank, and the memo does not help locate the row even though
// it holds a note.
TEST_F(UpdateStatementsTest, ADeleteLineEndsInABlankAndTheRowIsLocatedByItsSearchableFields)
{
    open({ { "7", "Ann", "a note" } });
    data.deleteRow();
    const auto deletion = statement();
    ASSERT_TRUE(deletion);
    EXPECT_EQ(deletion->text(),
        "delete from \"CUSTOMER\" \r\n"
        "where\r\n"
        " \"ID\" = ? and\r\n"
        " \"NAME\" = ?\r\n");
    EXPECT_EQ(sqlValueTexts(deletion->params), (Lines { "int:7", "text:Ann" }));
}

// A memo change goes out as a text blob parameter, while the where list stays ID and NAME.
TEST_F(UpdateStatementsTest, AChangedMemoIsSetAsATextBlobButNeverLocatesTheRow)
{
    open({ { "7", "Ann", "old" } });
    data.edit();
    data.fieldByName("NOTE").setText("new");
    data.post();
    const auto update = statement();
    ASSERT_TRUE(update);
    EXPECT_EQ(update->lines,
        (Lines { "update \"CUSTOMER\"  set", " \"NOTE\" = ?", "where", " \"ID\" = ? and", " \"NAME\" = ?" }));
    EXPECT_EQ(sqlValueTexts(update->params), (Lines { "blob:memo:new", "int:7", "text:Ann" }));
}

TEST_F(UpdateStatementsTest, WithoutAQuoteCharacterNamesGoUnquoted)
{
    open({ { "7", "Ann", std::nullopt } });
    setName("Bob");
    const auto update = statement("");
    ASSERT_TRUE(update);
    EXPECT_EQ(
        update->lines, (Lines { "update CUSTOMER  set", " NAME = ?", "where", " ID = ? and", " NAME = ?" }));
}

// With NAME flagged only pfInWhere, changing it leaves nothing for the set list, and
// updateStatementFor returns no statement instead of throwing. The close and open make the data
// set read the changed flags.
TEST_F(UpdateStatementsTest, AnUpdateWithoutAFieldForTheSetListIsNoStatement)
{
    open({ { "7", "Ann", std::nullopt } });
    provider.fields[1].providerFlags = pfInWhere;
    data.close();
    data.open();
    setName("Bob");
    EXPECT_FALSE(statement());
}

// Memo and blob fields never enter the where list, so a delete of a row made only of them has
// nothing to locate it by and throws EUpdateError.
TEST_F(UpdateStatementsTest, ARowThatNoFieldCanLocateFailsWithNoKeySpecified)
{
    provider.fields = { fieldDef("NOTE", FieldType::ftMemo), fieldDef("PIC", FieldType::ftBlob) };
    provider.rows = { { "a", "b" } };
    data.setProvider(&provider);
    data.open();
    data.deleteRow();
    try {
        statement();
        FAIL() << "no error";
    } catch (const EUpdateError& error) {
        EXPECT_STREQ(error.what(), "Unable to find record.  No key specified");
    }
}

struct ListCase {
    const char* name;
    FieldDef field;
    bool inSet;
    bool inWhere;
};

// Builds a field named F with the given type, size, read-only state and provider flags; by default
// it may enter both lists.
FieldDef with(
    FieldType type, int size = 0, bool readOnly = false, std::uint8_t flags = pfInUpdate | pfInWhere)
{
    FieldDef def = fieldDef("F", type, size);
    def.readOnly = readOnly;
    def.providerFlags = flags;
    return def;
}

TEST(UpdateFieldLists, WhichFieldsGoIntoTheSetListAndTheWhereList)
{
    // By these cases, read-only, hidden, auto-increment and non-pfInUpdate fields stay out of the
    // set list. The where list also drops memos, blobs, large objects and text over 8190
    // characters, and neither list takes the unknown, cursor, nested or array types.
    const ListCase cases[] = {
        { "integer", with(FieldType::ftInteger), true, true },
        { "read-only", with(FieldType::ftInteger, 0, true), false, true },
        { "hidden", with(FieldType::ftInteger, 0, false, pfInUpdate | pfInWhere | pfHidden), false, true },
        { "not in update", with(FieldType::ftInteger, 0, false, pfInWhere), false, true },
        { "not in where", with(FieldType::ftInteger, 0, false, pfInUpdate), true, false },
        { "auto-increment", with(FieldType::ftAutoInc), false, true },
        { "memo", with(FieldType::ftMemo), true, false },
        { "blob", with(FieldType::ftBlob), true, false },
        { "graphic", with(FieldType::ftGraphic), true, false },
        { "large text object", with(FieldType::ftOraClob), true, false },
        { "text of 8190 characters", with(FieldType::ftString, 8190), true, true },
        { "text of 8191 characters", with(FieldType::ftString, 8191), true, false },
        { "fixed text of 8191 characters", with(FieldType::ftFixedChar, 8191), true, false },
        { "unknown", with(FieldType::ftUnknown), false, false },
        { "cursor", with(FieldType::ftCursor), false, false },
        { "nested object", with(FieldType::ftADT), false, false },
        { "array", with(FieldType::ftArray), false, false },
    };
    // A DeltaValue over an empty record at field 0 stands for a changed value that is null; a
    // default DeltaValue stands for an unchanged field, which never enters the set list.
    const DeltaValue nullValue(RecordView(), 0);
    for (const ListCase& c : cases) {
        EXPECT_EQ(inSetList(c.field, nullValue), c.inSet) << c.name;
        EXPECT_EQ(inWhereList(c.field), c.inWhere) << c.name;
    }
    EXPECT_FALSE(inSetList(with(FieldType::ftInteger), DeltaValue())) << "an unchanged field is no set value";
}

// Deleting the row puts every field's old value in the where list, so the parameters show how each
// field type is sent. Integers of any width go as int and BCD fields as scaled integers at the
// field's scale. Floats go as double, dates and times as day and tick counts, and fixed text keeps
// its padding.
TEST(UpdateParameters, EachValueIsSentAsItsFieldsType)
{
    MemoryProvider provider;
    provider.fields = { fieldDef("S", FieldType::ftSmallint), fieldDef("I", FieldType::ftInteger),
        fieldDef("L", FieldType::ftLargeint), fieldDef("N", FieldType::ftBCD),
        fieldDef("M", FieldType::ftFMTBcd), fieldDef("F", FieldType::ftFloat),
        fieldDef("D", FieldType::ftDate), fieldDef("T", FieldType::ftTime),
        fieldDef("TS", FieldType::ftDateTime), fieldDef("C", FieldType::ftFixedChar, 4),
        fieldDef("V", FieldType::ftString, 4), fieldDef("B", FieldType::ftBlob),
        fieldDef("X", FieldType::ftInteger) };
    // The scale decides the divisor in the sent value, e.g. -12.34 at scale 2 is sent as -1234/2.
    provider.fields[3].precision = 15;
    provider.fields[3].scale = 2;
    provider.fields[4].precision = 18;
    provider.fields[4].scale = 4;
    provider.rows = { { "-5", "70000", "9000000000", "-12.34", "12345678901234.5678", "0.1", "2024-02-29",
        "23:59:59.9999", "1899-12-30 00:00:00.0001", "ab  ", "x", "\x01\x02", std::nullopt } };
    ClientDataSet data;
    data.setProvider(&provider);
    data.open();
    data.deleteRow();
    const DeltaPacket delta = data.Delta();
    const auto deletion = updateStatementFor(delta, 0, { "\"T\"", "\"" });
    ASSERT_TRUE(deletion);
    // The blob B locates nothing and sends no parameter, and the null X sends none either but ends
    // the where list with "is null".
    EXPECT_EQ(sqlValueTexts(deletion->params),
        (Lines { "int:-5", "int:70000", "int:9000000000", "scaled:-1234/2", "scaled:123456789012345678/4",
            "double:0.10000000000000001", "date:" + std::to_string(dayNumber(2024, 2, 29)), "time:863999999",
            "timestamp:693594+1", "text:ab  ", "text:x" }));
    EXPECT_EQ(deletion->lines.back(), " \"X\" is null");
}

} // namespace
} // namespace dravik
