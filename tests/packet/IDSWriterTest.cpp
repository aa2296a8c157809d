/*
 * Tests IDSWriter, which builds a packet in a fixed order: BeginPacket with a version and column
 * count, then the columns and parameters, then rows. Each row is a status followed by one PutValue
 * per column. FinishPacket returns the bytes, or, for a writer given a PacketOutput, streams them
 * there and returns nothing. Calls out of order, or with values out of range, throw EDBClient with
 * a code. The buffer grows in blocks sized by packetBlockGrowth.
 */
#include "packet/IDSWriter.h"
#include "PacketBytes.h"
#include "packet/EDBClient.h"
#include "packet/PacketFormat.h"

#include <gtest/gtest.h>

#include <functional>

namespace dravik {
namespace {

using namespace test;

// The column type that most columns here use; writeRows puts four-byte values into such a column.
constexpr std::uint32_t kI4 = 0x00010004;

// Builds the one-byte status that opens each row; every row in these tests uses 0.
Bytes status(std::uint8_t s)
{
    return { s };
}

// Both cells are given as CellState values rather than bytes. The expected packet is compared as
// hex text so that a mismatch prints the differing bytes.
TEST(IDSWriter, CellStateWithoutValueMeansNull)
{
    IDSWriter w;
    w.BeginPacket(3, 2);
    w.AddColumn({ "A", kI4, 0 });
    w.AddColumn({ "B", kI4, attribute::kRequired | attribute::kReadOnly });
    w.PutValue(status(0));
    w.PutValue(CellState::Value);
    w.PutValue(CellState::NotChanged);
    EXPECT_EQ(hexOf(w.FinishPacket()),
        hexOf(hexBytes("96 19 E0 BD 01 00 00 00 18 00 00 00 02 00 01 00 00 00 03 00 00 00 2E 00"
                       " 01 41 04 00 01 00 00 00 00 00  01 42 04 00 01 00 06 00 00 00"
                       " 00 00"
                       " 00 09")));
}

// A field parameter belongs to the column added before it, and a dataset parameter to the whole
// packet. The misuse cases below refuse a field parameter with no column yet.
TEST(IDSWriter, ParameterKinds)
{
    IDSWriter w;
    w.BeginPacket(3, 1);
    w.AddColumn({ "A", kI4, 0 });
    w.AddParameter(ParamLevel::Field, "F", 0x00010002, hexBytes("05 00 FF"));
    w.AddParameter(ParamLevel::Dataset, "V", 0x00490001, ascii("ab"));
    w.AddParameter(ParamLevel::Dataset, "R", 0x00810002, hexBytes("01 00 02 00 03 00"));
    EXPECT_EQ(hexOf(w.FinishPacket()),
        hexOf(hexBytes("96 19 E0 BD 01 00 00 00 18 00 00 00 01 00 00 00 00 00 03 00 00 00 45 00"
                       " 01 41 04 00 01 00 00 00 01 00  01 46 02 00 01 00 05 00"
                       " 02 00"
                       " 01 56 01 00 49 00 02 61 62"
                       " 01 52 02 00 81 00 03 00 00 00 01 00 02 00 03 00")));
}

// One refused call sequence: steps runs on a fresh writer and must throw EDBClient with code.
struct Misuse {
    const char* name;
    std::function<void(IDSWriter&)> steps;
    int code;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const Misuse& m, std::ostream* os)
{
    *os << m.name;
}

class IDSWriterMisuse : public testing::TestWithParam<Misuse> { };

// The code and its text are both checked, the text through EDBClient::textOf.
TEST_P(IDSWriterMisuse, Refuses)
{
    IDSWriter w;
    try {
        GetParam().steps(w);
        FAIL() << "no refusal";
    } catch (const EDBClient& e) {
        EXPECT_EQ(e.code(), GetParam().code);
        EXPECT_EQ(e.what(), EDBClient::textOf(GetParam().code));
    }
}

// A begun packet whose only column is already added, so the next call is a row's status.
void oneColumn(IDSWriter& w)
{
    w.BeginPacket(3, 1);
    w.AddColumn({ "A", kI4, 0 });
}

// A version above 3 gives code 16389; every other misuse gives 10756.
INSTANTIATE_TEST_SUITE_P(Calls, IDSWriterMisuse,
    testing::Values(Misuse { "VersionAbove3", [](IDSWriter& w) { w.BeginPacket(4, 1); }, 16389 },
        Misuse { "BaseTypeAbove18",
            [](IDSWriter& w) {
                w.BeginPacket(3, 1);
                // The column type is over the base-type range the writer accepts, so AddColumn is
                // refused.
                w.AddColumn({ "A", 0x00130004, 0 });
            },
            10756 },
        Misuse { "RowState",
            [](IDSWriter& w) {
                w.BeginPacket(3, 1);
                // "RowState" is refused as a column name.
                w.AddColumn({ "RowState", kI4, 0 });
            },
            10756 },
        Misuse { "NameLongerThan31",
            [](IDSWriter& w) {
                w.BeginPacket(3, 1);
                // A 32-character name is one over the longest the writer takes.
                w.AddColumn({ std::string(32, 'N'), kI4, 0 });
            },
            10756 },
        Misuse { "MoreColumnsThanCounted",
            [](IDSWriter& w) {
                oneColumn(w);
                // A second column after the one BeginPacket counted is refused.
                w.AddColumn({ "B", kI4, 0 });
            },
            10756 },
        Misuse { "FieldParameterBeforeColumn",
            [](IDSWriter& w) {
                w.BeginPacket(3, 1);
                w.AddParameter(ParamLevel::Field, "P", 0x00020002, hexBytes("01 00"));
            },
            10756 },
        Misuse { "RowsBeforeLastColumn",
            [](IDSWriter& w) {
                w.BeginPacket(3, 2);
                w.AddColumn({ "A", kI4, 0 });
                // A row status arrives while one of the two counted columns is still missing.
                w.PutValue(status(0));
            },
            10756 },
        Misuse { "ColumnValueBeforeRowStatus",
            [](IDSWriter& w) {
                oneColumn(w);
                // A value is given where the row's status must come first.
                w.PutValue(CellState::Null);
            },
            10756 },
        Misuse { "FinishInsideRow",
            [](IDSWriter& w) {
                w.BeginPacket(3, 2);
                w.AddColumn({ "A", kI4, 0 });
                w.AddColumn({ "B", kI4, 0 });
                w.PutValue(status(0));
                w.PutValue(CellState::Null);
                // Only one of the row's two values is given, so the packet cannot be finished.
                w.FinishPacket();
            },
            10756 },
        Misuse { "ArrayOfWrongLength",
            [](IDSWriter& w) {
                oneColumn(w);
                // The parameter's bytes do not match the length its type asks for.
                w.AddParameter(ParamLevel::Dataset, "R", 0x00820004, hexBytes("01 00 00"));
            },
            10756 }),
    [](const testing::TestParamInfo<Misuse>& param) { return std::string(param.param.name); });

// Checks the texts of the three codes the writer throws, and that code() returns the number it was
// built with.
TEST(EDBClient, TextsOfTheWriterCodes)
{
    EXPECT_STREQ(EDBClient(9473).what(), "Insufficient memory for this operation.");
    EXPECT_STREQ(EDBClient(10756).what(), "Operation not applicable.");
    EXPECT_STREQ(EDBClient(16389).what(), "Mismatch in datapacket.");
    EXPECT_EQ(EDBClient(9473).code(), 9473);
}

TEST(IDSWriter, BlockGrowth)
{
    // The growth is the larger of the bytes needed and the current size held between 32768 and
    // 1024000. For example, (2000000, 10) gives 1024000, while (2000000, 1500000) gives 1500000.
    EXPECT_EQ(packetBlockGrowth(0, 24), 32768u);
    EXPECT_EQ(packetBlockGrowth(32768, 10), 32768u);
    EXPECT_EQ(packetBlockGrowth(32768, 50000), 50000u);
    EXPECT_EQ(packetBlockGrowth(200000, 10), 200000u);
    EXPECT_EQ(packetBlockGrowth(2000000, 10), 1024000u);
    EXPECT_EQ(packetBlockGrowth(2000000, 1500000), 1500000u);

    IDSWriter w;
    w.BeginPacket(3, 1);
    EXPECT_EQ(w.blockSize(), 32768u);
    w.AddColumn({ "A", 0x004B0004, 0 });
    w.PutValue(status(0));
    w.PutValue(Bytes(40000, 1));
    // The 40000-byte value does not fit in 32768, and the shortfall is below 32768, so the block
    // grows by 32768 to 65536.
    EXPECT_EQ(w.blockSize(), 65536u);
    // The finished packet is only the bytes written, not the whole 65536-byte block.
    EXPECT_EQ(w.FinishPacket().size(), 24u + 10 + 2 + 2 + 4 + 40000);
}

// Keeps what a writer hands over, as a file would.
class MemoryOutput : public PacketOutput {
public:
    // Adds the bytes at the end and counts calls, so the test can see that the writer handed over
    // more than one block.
    void append(std::span<const std::uint8_t> more) override
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        ++appends;
    }
    void rewrite(std::size_t offset, std::span<const std::uint8_t> patch) override
    {
        // The writer may patch only bytes it has already handed over.
        ASSERT_LE(offset + patch.size(), bytes.size());
        std::copy(patch.begin(), patch.end(), bytes.begin() + std::ptrdiff_t(offset));
    }

    Bytes bytes;
    // Counts append calls, checked against each case's leastAppends.
    int appends = 0;
};

// A two-column packet whose parameters push the first row past 16-bit offsets
// or not, with rows of about 100 bytes.
void writeRows(IDSWriter& w, std::size_t rows, std::size_t parameterBytes)
{
    w.BeginPacket(3, 2);
    w.AddColumn({ "N", kI4, 0 });
    w.AddColumn({ "S", 0x00490001, 0 });
    w.AddParameter(ParamLevel::Dataset, "P", 0x004B0004, Bytes(parameterBytes, 7));
    for (std::size_t r = 0; r < rows; ++r) {
        w.PutValue(status(0));
        w.PutValue(hexBytes("2A 00 00 00"));
        // Every tenth row, from row 3 on, gets a null cell. The others vary in length (90 to 96
        // bytes) and letter, so no two neighbouring rows are alike.
        if (r % 10 == 3)
            w.PutValue(CellState::Null);
        else
            w.PutValue(Bytes(90 + r % 7, std::uint8_t('a' + r % 26)));
    }
}

TEST(IDSWriter, OutputGetsTheBytesOfTheBlock)
{
    struct Case {
        std::size_t rows, parameterBytes;
        int leastAppends;
    };
    // With 20000 rows of about 100 bytes the packet far outgrows one block, so it must reach the
    // output in several appends. Each case is compared with the same packet built in memory.
    for (const Case c : { Case { 0, 10, 1 }, Case { 3, 10, 1 }, Case { 0, 70000, 1 }, Case { 20000, 10, 7 },
             Case { 20000, 70000, 7 } }) {
        IDSWriter inMemory;
        writeRows(inMemory, c.rows, c.parameterBytes);
        const Bytes expected = inMemory.FinishPacket();

        MemoryOutput output;
        IDSWriter streaming(output);
        writeRows(streaming, c.rows, c.parameterBytes);
        // A streaming writer keeps nothing back: FinishPacket returns empty and every byte is in
        // output.
        EXPECT_TRUE(streaming.FinishPacket().empty());
        EXPECT_EQ(output.bytes, expected) << c.rows << " rows";
        EXPECT_GE(output.appends, c.leastAppends) << c.rows << " rows";
    }
}

} // namespace
} // namespace dravik
