/*
 * Checks packet value encoders against fixed byte images. Decimals are encoded from a scaled
 * integer, a precision and a scale, and must read back as text. Arguments that do not fit, and
 * malformed buffers, must throw. The time helpers turn clock fields and day numbers into
 * milliseconds, and timestamps into bytes and back.
 */
#include "packet/PacketValues.h"
#include "PacketBytes.h"
#include "packet/EDBClient.h"

#include <gtest/gtest.h>

#include <limits>

namespace dravik {
namespace {

using namespace test;

// One decimal case: scaled is the value times 10 to the power of scale, so 12345 with scale 2 is
// 123.45. bytes is the expected encoding and text what decimalText must give back.
struct DecimalCase {
    std::int64_t scaled;
    int precision;
    int scale;
    const char* bytes;
    const char* text;
};

// Lets gtest print a case as, for example, "123.45_p15" in failure messages instead of raw struct
// bytes.
void PrintTo(const DecimalCase& c, std::ostream* os)
{
    *os << c.text << "_p" << c.precision;
}

class DecimalTest : public testing::TestWithParam<DecimalCase> { };

TEST_P(DecimalTest, EncodesAndReadsBack)
{
    const DecimalCase& c = GetParam();
    const DecimalBytes bytes = encodeDecimal(c.scaled, c.precision, c.scale);
    // Compares hex strings so that a mismatch shows both byte images.
    EXPECT_EQ(hexOf(bytes), hexOf(hexBytes(c.bytes)));
    EXPECT_EQ(decimalText(bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, DecimalTest,
    testing::Values(
        DecimalCase { 12345, 15, 2, "0F 02 00 00 00 00 00 12 34 50 00 00 00 00 00 00 00 00", "123.45" },
        DecimalCase { -5, 15, 2, "0F 82 00 00 00 00 00 00 00 50 00 00 00 00 00 00 00 00", "-0.05" },
        DecimalCase { -150, 4, 2, "04 82 01 50 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "-1.50" },
        DecimalCase { 0, 1, 0, "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "0" },
        DecimalCase { 7, 2, 2, "02 02 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "0.07" },
        DecimalCase { std::numeric_limits<std::int64_t>::min(), 32, 8,
            "20 88 00 00 00 00 00 00 09 22 33 72 03 68 54 77 58 08", "-92233720368.54775808" }));

TEST(Decimal, RefusesWhatDoesNotFit)
{
    // Each tuple breaks one limit. 10000 needs five digits but precision is 4. Precisions 0 and 33
    // lie outside the 1 to 32 that the passing cases use. Scale 3 exceeds precision 2, and the
    // scale is negative in the last tuple.
    for (auto [scaled, precision, scale] : { std::tuple { 10000, 4, 0 }, std::tuple { 1, 0, 0 },
             std::tuple { 1, 33, 0 }, std::tuple { 1, 2, 3 }, std::tuple { 1, 2, -1 } }) {
        try {
            encodeDecimal(scaled, precision, scale);
            // Reached only if nothing was thrown; the streamed values name the failing tuple.
            ADD_FAILURE() << scaled << " p" << precision << " s" << scale;
        } catch (const EDBClient& e) {
            // Only EDBClient is caught, so any other exception type escapes and fails the test.
            EXPECT_EQ(e.code(), EDBClient::kOperationNotApplicable);
        }
    }
}

TEST(Decimal, MalformedBytesAreAnError)
{
    // Each buffer breaks the layout that the good cases show: a non-digit nibble, a first byte of
    // 33, a second byte above the first, and a buffer shorter than the 18 bytes that every good
    // case has.
    EXPECT_THROW(
        decimalText(hexBytes("02 00 A0 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")), EPacketFormat);
    EXPECT_THROW(
        decimalText(hexBytes("21 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")), EPacketFormat);
    EXPECT_THROW(
        decimalText(hexBytes("02 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")), EPacketFormat);
    EXPECT_THROW(decimalText(hexBytes("02 00 00")), EPacketFormat);
}

TEST(Times, MillisecondsAndDateTime)
{
    // 13:05:09.250 gives 13*3600000 + 5*60000 + 9*1000 + 250 = 47109250.
    EXPECT_EQ(timeOfDay(13, 5, 9, 250), 47109250);
    EXPECT_EQ(timeOfDay(23, 59, 59, 999), 86399999);
    EXPECT_EQ(dateTimeValue(693594, 0), 693594.0 * 86400000.0);
    // Day 2 and 1500 ms give 2*86400000 + 1500 = 172801500.
    EXPECT_EQ(dateTimeValue(2, 1500), 172801500.0);
    // The double 86400000.0 for one day, printed lowest byte first.
    EXPECT_EQ(hexOf(littleEndian(dateTimeValue(1, 0))), "00 00 00 00 70 99 94 41");
}

TEST(Times, SqlTimeStamp)
{
    // A negative year checks sign handling, and 0x01020304 in the last field shows byte order. The
    // expected bytes show six 16-bit fields, lowest byte first (-3 as FD FF), and then a 32-bit
    // field.
    const SqlTimeStamp stamp { -3, 12, 31, 23, 59, 58, 0x01020304 };
    const auto bytes = encodeSqlTimeStamp(stamp);
    EXPECT_EQ(hexOf(bytes), "FD FF 0C 00 1F 00 17 00 3B 00 3A 00 04 03 02 01");
    // The round trip relies on SqlTimeStamp comparing field by field with ==.
    EXPECT_EQ(decodeSqlTimeStamp(bytes), stamp);
}

} // namespace
} // namespace dravik
