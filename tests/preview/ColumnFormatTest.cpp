/*
 * Tests ColumnFormat, which turns one column's packet value into display text and says whether it
 * is right-aligned. Each value is written with packetOf and read back with PacketReader, so the
 * formatter sees the same data a preview does. A null cell must always show as empty. dateText and
 * timeText are checked across their range, and a malformed decimal must raise EPacketFormat.
 */
#include "report/preview/ColumnFormat.h"
#include "PreviewPackets.h"
#include "packet/EDBClient.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using namespace test;

// One case: the column as described in the packet, the value's raw bytes, the expected text and
// the expected alignment.
struct FormatCase {
    const char* name;
    Column column;
    Bytes value;
    const char* text;
    bool right;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColumnFormatTest : public testing::TestWithParam<FormatCase> { };

TEST_P(ColumnFormatTest, ShowsTheValue)
{
    const FormatCase& c = GetParam();
    // The value goes through a packet, as the preview gets it.
    const DataPacket packet = PacketReader::parse(packetOf({ c.column }, { { c.value }, { Cell() } }));
    const ColumnFormat format(packet.columns()[0]);
    // The code page is used to decode text columns; it matters for the Big5Text case.
    const CodePage big5("BIG5");
    EXPECT_EQ(format.text(packet.value(0, 0), big5), c.text);
    EXPECT_EQ(format.text(packet.value(1, 0), big5), "") << "a null is empty";
    EXPECT_EQ(format.rightAligned(), c.right);
}

// Builds a decimal from a scaled integer, e.g. -1250 at scale 2, which shows as "-12.50".
const auto decimal = [](std::int64_t scaled, int precision, int scale) {
    const auto bytes = encodeDecimal(scaled, precision, scale);
    return Bytes(bytes.begin(), bytes.end());
};

// Numbers are right-aligned and everything else left-aligned. r8 shows 0.1 + 0.2 as "0.3", not
// with every digit. 250 ms shows as ".25", dropping the trailing zero. Memo, graphic and blob
// columns show a placeholder chosen by the SUBTYPE parameter, "(BLOB)" when there is none, and
// never their contents.
INSTANTIATE_TEST_SUITE_P(Kinds, ColumnFormatTest,
    testing::Values(FormatCase { "i2", { "A", 0x00010002 }, le(std::int16_t(-2)), "-2", true },
        FormatCase { "i4", { "A", 0x00010004 }, le(std::int32_t(2147483647)), "2147483647", true },
        FormatCase { "i8", { "A", 0x00010008 }, le(std::int64_t(-9000000000)), "-9000000000", true },
        FormatCase { "ui2", { "A", 0x00020002 }, le(std::uint16_t(65535)), "65535", true },
        FormatCase { "Boolean", { "A", 0x00030002 }, le(std::int16_t(1)), "True", false },
        FormatCase { "r8", { "A", 0x00040008 }, le(0.1 + 0.2), "0.3", true },
        FormatCase { "Fixed", { "A", 0x0005000A }, decimal(-1250, 15, 2), "-12.50", true },
        FormatCase { "FixedFmt", { "A", 0x00120012 }, decimal(7, 32, 4), "0.0007", true },
        FormatCase { "Date", { "A", 0x00060004 }, le(std::int32_t(693594)), "1899-12-30", false },
        FormatCase { "Time", { "A", 0x00070004 }, le(timeOfDay(13, 5, 9)), "13:05:09", false },
        FormatCase {
            "TimeWithMilliseconds", { "A", 0x00070004 }, le(timeOfDay(13, 5, 9, 250)), "13:05:09.25", false },
        FormatCase { "DateTime", { "A", 0x00080008 }, le(dateTimeValue(738945, timeOfDay(1, 2, 3))),
            "2024-02-29 01:02:03", false },
        FormatCase { "SqlDateTime", { "A", 0x00110010 },
            [] {
                // The last field, 120, appears as ".12" in the expected text.
                const auto b = encodeSqlTimeStamp({ 2024, 2, 29, 23, 59, 58, 120 });
                return Bytes(b.begin(), b.end());
            }(),
            "2024-02-29 23:59:58.12", false },
        FormatCase { "Big5Text", { "A", 0x00490001 }, kBig5Report, "中文報表", false },
        FormatCase { "WideText", { "A", 0x004A0001 }, hexBytes("2D 4E 87 65 3D D8 00 DE"), "中文😀", false },
        FormatCase { "Bytes", { "A", 0x000B0002 }, hexBytes("0A FF"), "0AFF", false },
        FormatCase { "Memo", { "A", 0x004B0004, { subtype("Text") } }, ascii("long text"), "(MEMO)", false },
        FormatCase {
            "Graphic", { "A", 0x004B0004, { subtype("Graphics") } }, Bytes { 1 }, "(GRAPHIC)", false },
        FormatCase { "Blob", { "A", 0x004B0004, { subtype("Binary") } }, Bytes {}, "(BLOB)", false },
        FormatCase { "BlobWithoutSubtype", { "A", 0x004B0004 }, Bytes { 1 }, "(BLOB)", false }),
    [](const testing::TestParamInfo<FormatCase>& param) { return std::string(param.param.name); });

// dateText takes a day number where day 1 is the first day of year one; timeText takes
// milliseconds, so 86399999, which is 24 × 3600 × 1000 − 1, is the last millisecond of a day.
TEST(ColumnFormat, DatesAcrossTheCalendar)
{
    EXPECT_EQ(dateText(1), "0001-01-01");
    EXPECT_EQ(dateText(730120), "2000-01-01");
    EXPECT_EQ(dateText(738945), "2024-02-29");
    EXPECT_EQ(dateText(3652059), "9999-12-31");
    EXPECT_EQ(timeText(86399999), "23:59:59.999");
}

TEST(ColumnFormat, MalformedDecimalIsAnError)
{
    const DataPacket packet = PacketReader::parse(packetOf(
        { { "A", 0x0005000A } }, { { hexBytes("0F 02 AA 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00") } }));
    // The bytes cannot be read as a decimal, so text() throws instead of showing something.
    EXPECT_THROW(ColumnFormat(packet.columns()[0]).text(packet.value(0, 0), CodePage("BIG5")), EPacketFormat);
}

} // namespace
} // namespace dravik
