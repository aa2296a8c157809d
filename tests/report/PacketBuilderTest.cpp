/*
 * Describes packet sources as TestSource values and checks that buildPacket writes exactly the
 * expected bytes. The bytes are compared as hex text. Further tests check the byte at offset 4 for
 * several base types, the header field at offset 14 when a parameter runs past 65,535 bytes, and
 * the sources buildPacket refuses with EDBClient code 10756. Each case builds its source through a
 * function, so every run starts from a fresh TestSource.
 */
#include "report/PacketBuilder.h"
#include "PacketTestSupport.h"
#include "packet/EDBClient.h"
#include "packet/PacketFormat.h"
#include "packet/PacketValues.h"
#include "packet/RowStatus.h"

#include <gtest/gtest.h>

#include <functional>

namespace dravik {
namespace {

using namespace test;
using enum FieldType;

// The four little-endian bytes of `v`, as an integer value is handed to buildPacket.
Bytes i4(std::int32_t v)
{
    auto b = littleEndian(v);
    return Bytes(b.begin(), b.end());
}

// The two little-endian bytes of `v`.
Bytes i2(std::int16_t v)
{
    auto b = littleEndian(v);
    return Bytes(b.begin(), b.end());
}

struct PacketCase {
    const char* name;
    // A factory, not a value, so each test run gets its own TestSource.
    std::function<TestSource()> source;
    const char* expected; // hex, laid out part by part
};

// Makes googletest print a case by its name.
void PrintTo(const PacketCase& c, std::ostream* os)
{
    *os << c.name;
}

// One integer column named "ID" and no rows. It is the starting source for the offset test and for
// every refusal.
TestSource oneInteger()
{
    TestSource s;
    s.cols = { column("ID", ftInteger) };
    return s;
}

TestSource fiveSmallints()
{
    TestSource s;
    for (const char* name : { "A", "B", "C", "D", "E" })
        s.cols.push_back(column(name, ftSmallint));
    // One row with four small integers and a null in the fifth column.
    s.rows = { { 0, { value(i2(1)), value(i2(2)), value(i2(3)), value(i2(4)), null() } } };
    return s;
}

TestSource onlyNull()
{
    TestSource s;
    s.cols = { column("N", ftInteger) };
    s.rows = { { 0, { null() } } };
    return s;
}

// One ftString column "S" of width `size`, with the rows given.
TestSource strings(int size, std::vector<TestRow> rows)
{
    TestSource s;
    s.cols = { column("S", ftString, size) };
    s.rows = std::move(rows);
    return s;
}

TestSource decimal15()
{
    TestSource s;
    s.cols = { column("AMT", ftBCD, 15, 2) };
    // Encodes a raw integer with the column's precision 15 and scale 2, the same figures the
    // column was declared with.
    auto d = [](std::int64_t v) {
        auto b = encodeDecimal(v, 15, 2);
        return value(Bytes(b.begin(), b.end()));
    };
    s.rows = { { 0, { d(12345) } }, { 0, { d(-5) } } };
    return s;
}

TestSource timeStamp()
{
    TestSource s;
    s.cols = { column("TS", ftTimeStamp) };
    // The fields are passed in order: year, month, day, hour, minute, second and a last value of
    // 250.
    auto b = encodeSqlTimeStamp({ 2024, 2, 29, 13, 5, 9, 250 });
    s.rows = { { 0, { value(Bytes(b.begin(), b.end())) } } };
    return s;
}

// Physical rows: an earlier version, its modified row, an inserted row and a
// row left out unless changes are pending; the grid shows them in another order.
TestSource changedRows(bool pending)
{
    TestSource s;
    s.cols = { column("N", ftInteger) };
    // One row of each status in physical order, with values 10 to 13 so each can be told apart in
    // the output.
    s.rows = { { rowstatus::kOriginal, { value(i4(10)) } }, { rowstatus::kModified, { value(i4(11)) } },
        { rowstatus::kInserted, { value(i4(12)) } }, { rowstatus::kUnused, { value(i4(13)) } } };
    // The order the grid shows the rows in, different from their physical order.
    s.order = { 2, 1, 0, 3 };
    s.params = { { "DEFAULT_ORDER", typeword::kUi2Array, hexBytes("01 80") }, { "LCID", 0x00010004, i4(0) } };
    // With `pending` set, a change log is added. The case names show this decides between physical
    // order with a CHANGE_LOG parameter and the default order without it.
    if (pending)
        s.log = { { 2, 1, rowstatus::kModified }, { 3, 0, rowstatus::kInserted } };
    return s;
}

TestSource columnParameters()
{
    TestSource s;
    // P carries a subtype, is marked calculated and has its own parameter "X". Q is calculated and
    // carries the link-field attribute. H is only internally calculated.
    SourceColumn p = column("P", ftBCD, 6, 2);
    p.subtype = 21;
    p.calculated = CalculatedKind::Calculated;
    p.parameters = { { "X", typeword::kUi2, hexBytes("07 00") } };
    SourceColumn q = column("Q", ftInteger);
    q.calculated = CalculatedKind::Calculated;
    q.attributes = attribute::kLinkField;
    SourceColumn h = column("H", ftInteger);
    h.calculated = CalculatedKind::InternallyCalculated;
    // The columns are put in the order P, H, Q, and the row gives one value for each of them in
    // that same order.
    s.cols = { p, h, q };
    auto d = encodeDecimal(-150, 6, 2);
    s.rows = { { 0, { value(Bytes(d.begin(), d.end())), value(i4(99)), value(i4(5)) } } };
    return s;
}

TestSource blobs()
{
    TestSource s;
    s.cols = { column("B", ftBlob), column("V", ftVarBytes, 4) };
    // Row one is modified, with B unchanged and a six-byte text in V, which is declared 4 wide.
    // Row two has empty values. Row three has "xy" in B and a null in V.
    s.rows = { { rowstatus::kModified, { unchanged(), text("abcdef") } }, { 0, { value({}), value({}) } },
        { 0, { text("xy"), null() } } };
    return s;
}

const PacketCase cases[] = {
    { "OneIntegerNoRows", oneInteger,
        "96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 00 00 00 00 03 00 00 00 25 00"
        " 02 49 44 04 00 01 00 00 00 00 00"
        " 00 00" },
    { "FiveColumnsFifthNull", fiveSmallints,
        "96 19 E0 BD 01 00 00 00 18 00 00 00 05 00 01 00 00 00 03 00 00 00 4C 00"
        " 01 41 02 00 01 00 00 00 00 00  01 42 02 00 01 00 00 00 00 00  01 43 02 00 01 00 00 00 00 00"
        " 01 44 02 00 01 00 00 00 00 00  01 45 02 00 01 00 00 00 00 00"
        " 00 00"
        " 00 00 01 01 00 02 00 03 00 04 00" },
    { "OnlyColumnNull", onlyNull,
        "96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 01 00 00 00 03 00 00 00 24 00"
        " 01 4E 04 00 01 00 00 00 00 00"
        " 00 00"
        " 00 01" },
    { "EmptyStringAndZeroByte",
        [] {
            return strings(10, { { 0, { text("") } }, { 0, { text({ "AB\0CD", 5 }) } } });
        },
        "96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 02 00 00 00 03 00 00 00 30 00"
        " 01 53 01 00 49 00 00 00 01 00  05 57 49 44 54 48 02 00 02 00 0A 00"
        " 00 00"
        " 00 00 01 00"
        " 00 00 02 41 42" },
    { "String253",
        [] {
            return strings(253, { { 0, { text("xyz") } } });
        },
        "96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 01 00 00 00 03 00 00 00 30 00"
        " 01 53 01 00 49 00 00 00 01 00  05 57 49 44 54 48 02 00 02 00 FD 00"
        " 00 00"
        " 00 00 03 78 79 7A" },
    { "String254",
        [] {
            return strings(254, { { 0, { text("xyz") } } });
        },
        "96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 01 00 00 00 03 00 00 00 30 00"
        " 01 53 02 00 49 00 00 00 01 00  05 57 49 44 54 48 02 00 02 00 FE 00"
        " 00 00"
        " 00 00 03 00 78 79 7A" },
    { "DecimalPrecision15", decimal15,
        "96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 02 00 00 00 03 00 00 00 41 00"
        " 03 41 4D 54 0A 00 05 00 00 00 02 00"
        " 08 44 45 43 49 4D 41 4C 53 02 00 02 00 02 00"
        " 05 57 49 44 54 48 02 00 02 00 0F 00"
        " 00 00"
        " 00 00 0F 02 00 00 00 00 00 12 34 50 00 00 00 00 00 00 00 00"
        " 00 00 0F 82 00 00 00 00 00 00 00 50 00 00 00 00 00 00 00 00" },
    { "TimeStampMakesVersion2", timeStamp,
        "96 19 E0 BD 02 00 00 00 18 00 00 00 01 00 01 00 00 00 03 00 00 00 25 00"
        " 02 54 53 10 00 11 00 00 00 00 00"
        " 00 00"
        " 00 00 E8 07 02 00 1D 00 0D 00 05 00 09 00 FA 00 00 00" },
    { "ChangeLogPhysicalOrder", [] { return changedRows(true); },
        "96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 04 00 00 00 03 00 00 00 74 00"
        " 01 4E 04 00 01 00 00 00 00 00"
        " 03 00"
        " 0A 43 48 41 4E 47 45 5F 4C 4F 47 04 00 82 00 06 00 00 00"
        "   02 00 00 00 01 00 00 00 08 00 00 00 03 00 00 00 00 00 00 00 04 00 00 00"
        " 0D 44 45 46 41 55 4C 54 5F 4F 52 44 45 52 02 00 82 00 01 00 00 00 01 80"
        " 04 4C 43 49 44 04 00 01 00 00 00 00 00"
        " 01 00 0A 00 00 00  08 00 0B 00 00 00  04 00 0C 00 00 00  20 00 0D 00 00 00" },
    { "NoChangeLogDefaultOrder", [] { return changedRows(false); },
        "96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 03 00 00 00 03 00 00 00 49 00"
        " 01 4E 04 00 01 00 00 00 00 00"
        " 02 00"
        " 0D 44 45 46 41 55 4C 54 5F 4F 52 44 45 52 02 00 82 00 01 00 00 00 01 80"
        " 04 4C 43 49 44 04 00 01 00 00 00 00 00"
        " 04 00 0C 00 00 00  08 00 0B 00 00 00  01 00 0A 00 00 00" },
    { "ColumnParameters", columnParameters,
        "96 19 E0 BD 01 00 00 00 18 00 00 00 02 00 01 00 00 00 03 00 00 00 76 00"
        " 01 50 05 00 05 00 00 00 05 00"
        "   07 53 55 42 54 59 50 45 02 00 49 00 06 00 4D 6F 6E 65 79 00"
        "   08 44 45 43 49 4D 41 4C 53 02 00 02 00 02 00"
        "   05 57 49 44 54 48 02 00 02 00 06 00"
        "   0A 43 41 4C 43 55 4C 41 54 45 44 02 00 02 00 01 00"
        "   01 58 02 00 02 00 07 00"
        " 01 51 04 00 01 00 08 00 00 00"
        " 00 00"
        " 00 00 06 82 00 01 50 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00 00 00" },
    { "BlobsAndVaryingBytes", blobs,
        "96 19 E0 BD 01 00 00 00 18 00 00 00 02 00 03 00 00 00 03 00 00 00 3A 00"
        " 01 42 04 00 4B 00 00 00 00 00"
        " 01 56 01 00 4B 00 00 00 01 00 05 57 49 44 54 48 02 00 02 00 04 00"
        " 00 00"
        " 08 02 04 61 62 63 64"
        " 00 04 00 00 00 00"
        " 00 04 02 00 00 00 78 79" },
};

class PacketBuilderTest : public testing::TestWithParam<PacketCase> { };

TEST_P(PacketBuilderTest, WritesExactBytes)
{
    TestSource source = GetParam().source();
    // Comparing hex text makes a mismatch readable byte by byte in the failure output.
    EXPECT_EQ(hexOf(buildPacket(source)), hexOf(hexBytes(GetParam().expected)));
}

// Cases are named after `name`, which googletest needs to be letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Packets, PacketBuilderTest, testing::ValuesIn(cases),
    [](const testing::TestParamInfo<PacketCase>& param) { return std::string(param.param.name); });

TEST(PacketBuilder, VersionFollowsBaseType)
{
    // Expected byte at offset 4 for each base type, with every column given 4 units.
    const std::pair<FieldType, std::uint8_t> kinds[] = { { ftInteger, 1 }, { ftBCD, 1 }, { ftString, 1 },
        { ftBlob, 1 }, { ftFMTBcd, 2 }, { ftTimeStamp, 2 }, { ftADT, 2 } };
    for (auto [kind, version] : kinds) {
        TestSource s;
        s.cols = { column("C", kind, 4) };
        EXPECT_EQ(buildPacket(s).at(4), version) << int(kind);
    }
}

// Header and parameters past 65,535 bytes: the first-row offset no longer fits.
TEST(PacketBuilder, LongParametersClearFirstRowOffset)
{
    TestSource s = oneInteger();
    // One 70000-byte parameter, so the header plus parameters alone pass 65,535 bytes.
    s.params = { { "BIG", 0x004B0004, Bytes(70000, 0x5A) } };
    for (bool withRow : { false, true }) {
        if (withRow)
            s.rows = { { 0, { value(i4(1)) } } };
        const Bytes packet = buildPacket(s);
        // Ten bytes from offset 14 are compared, without rows and with one row. Only the first of
        // them changes between the two runs.
        EXPECT_EQ(hexOf(std::span(packet).subspan(14, 10)),
            withRow ? "01 00 00 00 01 00 00 00 00 00" : "00 00 00 00 01 00 00 00 00 00");
        // The expected size is fixed header parts, plus the 70000 parameter bytes, plus 6 more
        // bytes when the row is present.
        EXPECT_EQ(packet.size(), 24u + 11 + 2 + 1 + 3 + 4 + 4 + 70000 + (withRow ? 6 : 0));
    }
}

struct Refusal {
    const char* name;
    // Changes the oneInteger source into one that buildPacket must refuse.
    std::function<void(TestSource&)> change;
};

void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.name;
}

class PacketBuilderRefusal : public testing::TestWithParam<Refusal> { };

TEST_P(PacketBuilderRefusal, kOperationNotApplicable)
{
    TestSource s = oneInteger();
    GetParam().change(s);
    // FAIL only runs when buildPacket returns. Only EDBClient is caught, so any other exception
    // reaches googletest and fails the test.
    try {
        buildPacket(s);
        FAIL() << "no refusal";
    } catch (const EDBClient& e) {
        EXPECT_EQ(e.code(), 10756);
        EXPECT_STREQ(e.what(), "Operation not applicable.");
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, PacketBuilderRefusal,
    testing::Values(Refusal { "RowState", [](TestSource& s) { s.cols[0].name = "RowState"; } },
        Refusal { "NoColumns", [](TestSource& s) { s.cols.clear(); } },
        Refusal { "OnlyInternallyCalculated",
            [](TestSource& s) { s.cols[0].calculated = CalculatedKind::InternallyCalculated; } },
        Refusal { "KindWithoutTypeWord", [](TestSource& s) { s.cols[0].kind = ftVariant; } },
        Refusal { "StringTooLongForPrefix",
            [](TestSource& s) {
                s.cols = { column("S", ftString, 20) };
                s.rows = { { 0, { value(Bytes(256, 'x')) } } };
            } },
        Refusal { "ShortFixedValue",
            [](TestSource& s) {
                s.rows = { { 0, { value(hexBytes("01 00")) } } };
            } }),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST(PacketBuilder, RowStateIsComparedWithCase)
{
    TestSource s = oneInteger();
    // The same name in capitals is accepted, so only the exact spelling "RowState" is refused.
    s.cols[0].name = "ROWSTATE";
    EXPECT_NO_THROW(buildPacket(s));
}

} // namespace
} // namespace dravik
