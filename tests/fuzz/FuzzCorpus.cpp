/*
 * Builds the seed inputs for the two fuzz entries. The packet seeds come from test sources run
 * through the packet builder, plus one packet written directly with IDSWriter for nested column
 * kinds; the SQL seeds are plain statement strings. everyKind fills one column of each listed
 * field type, with one row of values, one row of nulls and a modified copy that carries an
 * unchanged cell and a change-log entry. fiveColumns mixes values and nulls across small integer
 * columns. sqlSeeds covers quoting, comments, clauses, trailing blanks and line endings.
 */
#include "FuzzEntries.h"
#include "PacketTestSupport.h"
#include "packet/IDSWriter.h"
#include "packet/PacketFormat.h"
#include "packet/PacketValues.h"
#include "packet/RowStatus.h"
#include "platform/DateTimeValue.h"
#include "report/FieldTypeWord.h"
#include "report/PacketBuilder.h"

namespace dravik::fuzz {
namespace {

using namespace test;
using enum FieldType;

// Copies whatever littleEndian returns for v into a Bytes vector so that it can serve as a cell
// value.
template <typename T> Bytes le(T v)
{
    const auto b = littleEndian(v);
    return Bytes(b.begin(), b.end());
}

TestSource everyKind()
{
    TestSource s;
    // Besides its subtype, the memo column carries a field-level parameter, so that field
    // parameters also reach the reader.
    SourceColumn memo = column("MEMO", ftMemo);
    memo.subtype = subtypeNumberOf(ftMemo);
    memo.parameters = { { "KEPT", 0x00010004, le(std::int32_t(7)) } };
    s.cols = { column("ID", ftInteger), column("NAME", ftString, 20), column("AMT", ftBCD, 9, 2),
        column("BIG", ftFMTBcd, 20, 4), column("D", ftDate), column("T", ftTime), column("DT", ftDateTime),
        column("TS", ftTimeStamp), column("F", ftFloat), column("B", ftBoolean), column("L", ftLargeint),
        column("W", ftWideString, 10), column("V", ftVarBytes, 6), column("X", ftBytes, 3), memo };
    // Turns encodeDecimal's fixed-size result into a value cell, e.g. -12345 at precision 9 and
    // scale 2 for AMT.
    auto decimal = [](std::int64_t v, int p, int sc) {
        const auto b = encodeDecimal(v, p, sc);
        return value(Bytes(b.begin(), b.end()));
    };
    const auto stamp = encodeSqlTimeStamp({ 2024, 5, 6, 7, 8, 9, 10 });
    // Row 0 holds one value for each of the 15 columns, in column order. Row 1 has original status
    // and is null in every column.
    s.rows = { { 0,
                   { value(le(std::int32_t(1))), text("Ann"), decimal(-12345, 9, 2), decimal(7, 20, 4),
                       value(le(dayNumber(2024, 5, 6))), value(le(timeOfDay(7, 8, 9))),
                       value(le(dateTimeValue(dayNumber(2024, 5, 6), 1))),
                       value(Bytes(stamp.begin(), stamp.end())), value(le(1.5)), value(le(std::int16_t(1))),
                       value(le(std::int64_t(-1))), value(hexBytes("41 00 42 00")), text("bytes"),
                       text("xyz"), text("memo") } },
        { rowstatus::kOriginal, std::vector<TestCell>(15, null()) } };
    // Row 2 is a copy of row 0 marked modified, with its memo cell (index 14) set to unchanged.
    s.rows.push_back(s.rows[0]);
    s.rows[2].status = rowstatus::kModified;
    s.rows[2].cells[14] = unchanged();
    // A single modified-status log entry, so that the change-log part of the packet is not empty.
    s.log = { { 3, 2, rowstatus::kModified } };
    // Two dataset-level parameters, one of them typed as a Ui2 array, so that dataset parameters
    // also appear in a seed.
    s.params = { { "DEFAULT_ORDER", typeword::kUi2Array, hexBytes("02 00 01 80") },
        { "LCID", 0x00010004, Bytes(4, 0) } };
    return s;
}

TestSource fiveColumns()
{
    TestSource s;
    for (const char* name : { "A", "B", "C", "D", "E" })
        s.cols.push_back(column(name, ftSmallint));
    // One row in which A and C hold 1 and 3, and B, D and E are null.
    s.rows = { { 0, { value(le(std::int16_t(1))), null(), value(le(std::int16_t(3))), null(), null() } } };
    return s;
}

// Nested kinds only reach a packet through the writer itself.
Bytes nestedKinds()
{
    // The second argument of BeginPacket matches the two AddColumn calls. The values then follow
    // one row at a time: the status byte, then S, then N. The four zero bytes for N are what the
    // reader fuzz entry also writes for any nested cell.
    IDSWriter w;
    w.BeginPacket(3, 2);
    w.AddColumn({ "S", 0x010C0001, 0 });
    w.AddColumn({ "N", 0x050E0001, 0 });
    const std::uint8_t status = 0;
    w.PutValue(std::span<const std::uint8_t>(&status, 1));
    w.PutValue(Bytes {});
    w.PutValue(Bytes(4, 0));
    return w.FinishPacket();
}

} // namespace

std::vector<std::vector<std::uint8_t>> packetSeeds()
{
    // One column and no rows, the smallest packet among the seeds.
    TestSource one;
    one.cols = { column("ID", ftInteger) };
    TestSource all = everyKind();
    TestSource five = fiveColumns();
    return { buildPacket(one), buildPacket(all), buildPacket(five), nestedKinds() };
}

std::vector<std::string> sqlSeeds()
{
    return {
        "SELECT FIRST 100 SKIP 0  * FROM CUSTOMER\r\n",
        "SELECT * FROM CUSTOMER                       \r\n",
        "SELECT * FROM CUSTOMER;\r\n",
        "select distinct c.name, \"C\".\"ID\" from S.\"CUST\"\"OMER\" c where c.id >= 5 and "
        "name is not null or note is null order by 2 desc, c.NAME asc for update\r\n",
        "SELECT COUNT(*) FROM CUSTOMER /* note */ GROUP BY NAME HAVING x<>'it''s' UNION PLAN // end\r\n",
        "SELECT * FROM\t'A.B' WHERE `x` LIKE 'ab%' ORDER\r\nBY NOTE DESCENDING",
    };
}

} // namespace dravik::fuzz
