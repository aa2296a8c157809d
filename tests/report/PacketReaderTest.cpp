/*
 * Exercises PacketReader::parse, which turns packet bytes into a DataPacket holding the header,
 * the column descriptions, the dataset parameters and each row's status and cells. Packets come
 * from buildPacket and a TestSource, so the round trip checks that reader and builder agree on
 * every column type, on null, empty and not-changed cells, on row statuses and on the change log.
 * The other tests feed it damaged input: every proper prefix of a valid packet, one extra trailing
 * byte, single-field patches of a minimal packet, and length claims far past the end. Each of
 * these must raise EPacketFormat and return nothing partial.
 */
#include "packet/PacketReader.h"
#include "PacketTestSupport.h"
#include "packet/EDBClient.h"
#include "packet/PacketFormat.h"
#include "packet/PacketValues.h"
#include "packet/RowStatus.h"
#include "platform/DateTimeValue.h"
#include "report/FieldTypeWord.h"
#include "report/PacketBuilder.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using namespace test;
using enum FieldType;

// Copies any container with begin() and end() into Bytes, so the encoders' results can become cell
// values.
Bytes bytesOf(auto array)
{
    return Bytes(array.begin(), array.end());
}

// Every kind of column and value the result set produces, with a pending change.
TestSource richSource()
{
    TestSource s;
    SourceColumn memo = column("MEMO", ftMemo);
    // Gives the memo column its subtype number, which comes back as the column's first parameter,
    // SUBTYPE.
    memo.subtype = subtypeNumberOf(ftMemo);
    s.cols = { column("ID", ftInteger), column("NAME", ftString, 300), column("AMT", ftFMTBcd, 18, 4),
        column("D", ftDate), column("T", ftTime), column("TS", ftTimeStamp), column("F", ftFloat), memo };
    // Builds one row from an id, and every typed column's value is derived from it, so the rows
    // differ in every column; NAME and MEMO come from the caller so that null and empty cells can
    // be placed.
    auto row = [](std::int32_t id, TestCell name, TestCell note) {
        return TestRow { 0,
            { value(bytesOf(littleEndian(id))), std::move(name),
                value(bytesOf(encodeDecimal(id * 12345, 18, 4))),
                value(bytesOf(littleEndian(dayNumber(2024, 2, id)))),
                value(bytesOf(littleEndian(timeOfDay(1, 2, id)))),
                value(bytesOf(encodeSqlTimeStamp({ 2024, 3, std::uint16_t(id), 4, 5, 6, 7 }))),
                value(bytesOf(littleEndian(id / 4.0))), std::move(note) } };
    };
    // Row index 2 has a 280-byte name, inside NAME's width of 300, and an empty memo value rather
    // than a null one.
    s.rows = { row(1, text("Ann"), text("first")), row(2, null(), null()),
        row(3, text(std::string(280, 'z')), value({})) };
    // Row index 3 starts as a copy of row index 1. Index 1 becomes the original and index 3 the
    // modified version, with a new NAME and a MEMO marked not changed.
    s.rows.push_back(s.rows[1]);
    s.rows[1].status = rowstatus::kOriginal;
    s.rows[3].status = rowstatus::kModified;
    s.rows[3].cells[1] = text("Bob");
    s.rows[3].cells[7] = unchanged();
    // Links row 4 to row 2 as a modification; it comes back as the packet's first parameter,
    // CHANGE_LOG, ahead of the source's own parameter.
    s.log = { { 4, 2, rowstatus::kModified } };
    s.params = { { "LCID", 0x00010004, Bytes(4, 0) } };
    return s;
}

TEST(PacketReader, RoundTrip)
{
    TestSource source = richSource();
    const DataPacket packet = PacketReader::parse(buildPacket(source));

    EXPECT_EQ(packet.header().version, 2);
    EXPECT_EQ(packet.header().columnCount, 8);
    EXPECT_EQ(packet.header().rowCount, 4u);
    EXPECT_EQ(packet.header().flags, 3u);
    ASSERT_EQ(packet.columns().size(), 8u);
    EXPECT_EQ(packet.columns()[1].name, "NAME");
    EXPECT_EQ(packet.columns()[1].typeWord, 0x00490002u);
    EXPECT_EQ(packet.columns()[1].parameters,
        (std::vector<PacketParameter> { { "WIDTH", typeword::kUi2, hexBytes("2C 01") } }));
    EXPECT_EQ(packet.columns()[7].parameters.at(0),
        (PacketParameter { "SUBTYPE", typeword::kString2, ascii({ "Text\0", 5 }) }));
    ASSERT_EQ(packet.parameters().size(), 2u);
    EXPECT_EQ(packet.parameters()[0].name, "CHANGE_LOG");
    EXPECT_EQ(packet.parameters()[0].value, hexBytes("04 00 00 00 02 00 00 00 08 00 00 00"));
    EXPECT_EQ(packet.parameters()[1], source.params[0]);

    ASSERT_EQ(packet.rowCount(), source.rows.size());
    for (std::size_t r = 0; r < source.rows.size(); ++r) {
        EXPECT_EQ(packet.rowStatus(r), source.rows[r].status);
        const std::vector<PacketCell> row = packet.row(r);
        ASSERT_EQ(row.size(), source.cols.size());
        for (std::size_t c = 0; c < source.cols.size(); ++c) {
            const TestCell& expected = source.rows[r].cells[c];
            // Each cell is read both through value(r, c) and through the whole-row read, so the
            // two access paths must agree.
            for (const PacketCell& got : { packet.value(r, c), row[c] }) {
                EXPECT_EQ(got.state, expected.state) << r << "," << c;
                EXPECT_EQ(hexOf(got.bytes), hexOf(expected.bytes)) << r << "," << c;
            }
        }
    }
    // Row index 2 has id 3, so AMT holds 3 × 12345 = 37035 at scale 4, which reads back as 3.7035.
    EXPECT_EQ(decimalText(packet.value(2, 2).bytes), "3.7035");
    // Row 4 and column 8 are each one past the last, so both indexes are bounds-checked.
    EXPECT_THROW(packet.value(4, 0), std::out_of_range);
    EXPECT_THROW(packet.value(0, 8), std::out_of_range);
}

TEST(PacketReader, FirstRowOffsetBeyond16Bits)
{
    TestSource s;
    s.cols = { column("N", ftInteger) };
    // A 70000-byte dataset parameter pushes the first row beyond what 16 bits can address; the
    // header flags then differ from the round trip's, and the row must still be found.
    s.params = { { "BIG", 0x004B0004, Bytes(70000, 1) } };
    s.rows = { { 0, { value(hexBytes("05 00 00 00")) } } };
    const DataPacket packet = PacketReader::parse(buildPacket(s));
    EXPECT_EQ(packet.header().flags, 1u);
    EXPECT_EQ(packet.parameters().at(0).value.size(), 70000u);
    EXPECT_EQ(hexOf(packet.value(0, 0).bytes), "05 00 00 00");
}

TEST(PacketReader, EveryTruncationIsRejected)
{
    TestSource source = richSource();
    const Bytes packet = buildPacket(source);
    // Every length from 0 up to one byte short of the whole packet is tried, so no cut point may
    // parse.
    for (std::size_t length = 0; length < packet.size(); ++length)
        EXPECT_THROW(PacketReader::parse(Bytes(packet.begin(), packet.begin() + std::ptrdiff_t(length))),
            EPacketFormat)
            << length;
    // One extra byte is rejected too, so the packet must end exactly where its content ends.
    EXPECT_THROW(PacketReader::parse(packet + Bytes { 0 }), EPacketFormat);
}

// One i4 column "N", one row holding 7.
const Bytes small = hexBytes("96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 01 00 00 00 03 00 00 00 24 00"
                             " 01 4E 04 00 01 00 00 00 00 00"
                             " 00 00"
                             " 00 00 07 00 00 00");

// A named patch to `small`: the bytes from `at` onward are overwritten and the length stays the
// same.
struct Corruption {
    const char* name;
    std::size_t at;
    const char* bytes; // replace from `at`
};

// Lets gtest print a case by its name in failure messages instead of as raw struct bytes.
void PrintTo(const Corruption& c, std::ostream* os)
{
    *os << c.name;
}

class PacketCorruption : public testing::TestWithParam<Corruption> { };

TEST_P(PacketCorruption, IsRejected)
{
    // The untouched packet must parse first, so each failure comes from the patch alone.
    ASSERT_NO_THROW(PacketReader::parse(small));
    Bytes bytes = small;
    const Bytes patch = hexBytes(GetParam().bytes);
    std::copy(patch.begin(), patch.end(), bytes.begin() + std::ptrdiff_t(GetParam().at));
    EXPECT_THROW(PacketReader::parse(bytes), EPacketFormat);
}

// The lambda makes each case's name the generated test's name; the offsets follow the layout of
// `small`.
INSTANTIATE_TEST_SUITE_P(Bytes, PacketCorruption,
    testing::Values(Corruption { "kMagic", 0, "97" }, Corruption { "Version3", 4, "03" },
        Corruption { "Version2WithoutItsTypes", 4, "02" }, Corruption { "kHeaderSize", 8, "19" },
        Corruption { "NoColumns", 12, "00" }, Corruption { "RowCountTooHigh", 14, "02" },
        Corruption { "RowCountTooLow", 14, "00" }, Corruption { "FlagsZero", 18, "00" },
        Corruption { "UnknownFlag", 18, "07" }, Corruption { "FirstRowOffset", 22, "25" },
        Corruption { "NameTooLong", 24, "20" }, Corruption { "BaseType19", 28, "13" },
        Corruption { "ManyColumnParameters", 32, "FF FF" },
        Corruption { "DatasetParameterClaimed", 34, "01" }, Corruption { "NullAndNotChanged", 37, "03" },
        Corruption { "StatusOfMissingColumn", 37, "04" }),
    [](const testing::TestParamInfo<Corruption>& param) { return std::string(param.param.name); });

TEST(PacketReader, HugeClaimsFailWithoutReadingPastTheEnd)
{
    // A dataset array parameter claiming 0xFFFFFFFF elements of 4 bytes.
    Bytes bytes = hexBytes("96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 00 00 00 00 01 00 00 00 00 00"
                           " 01 4E 04 00 01 00 00 00 00 00"
                           " 01 00 01 41 04 00 82 00 FF FF FF FF 01 02 03 04");
    // Only four element bytes follow the claim, so the claim must be rejected against the bytes
    // that remain.
    EXPECT_THROW(PacketReader::parse(bytes), EPacketFormat);
    // A BLOB value claiming 4 GB.
    bytes = hexBytes("96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 01 00 00 00 03 00 00 00 24 00"
                     " 01 42 04 00 4B 00 00 00 00 00"
                     " 00 00"
                     " 00 00 FF FF FF 7F 01");
    // Only one value byte follows the length, so this claim must also fail against what is left.
    EXPECT_THROW(PacketReader::parse(bytes), EPacketFormat);
}

TEST(PacketReader, MessageSaysWhatIsWrong)
{
    try {
        PacketReader::parse(hexBytes("96 19 E0 BD 01 00"));
        FAIL();
    } catch (const EPacketFormat& e) {
        // The message says which part of the packet the data ran out in.
        EXPECT_STREQ(e.what(), "Mismatch in datapacket: the packet ends inside the header.");
    }
}

} // namespace
} // namespace dravik
