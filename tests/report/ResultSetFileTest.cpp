/*
 * Tests SavePacketFile, which writes an open result set to a packet file, using the ResultSetTest
 * fixture and its in-memory provider. The expected files are built by hand from a header, three
 * column descriptions, the dataset parameters and the rows. They are compared as hex so that a
 * mismatch shows the differing bytes. The cases cover pending changes kept as separate row
 * versions with a change log, and rows in default order once all changes are applied. Others cover
 * a closed result set, an edit or insert in progress, a refused packet and a shortened column
 * name. A final table checks the packet encoding of one value for each field type.
 */
#include "report/ResultSetFile.h"
#include "PacketTestSupport.h"
#include "ResultSetFixture.h"
#include "ScratchFolder.h"
#include "packet/EDBClient.h"
#include "packet/PacketFile.h"
#include "report/ClientDataSetPacketSource.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using namespace test;

// The fixture's ID / NAME / NOTE result with two rows and the "LCID" attribute.
class ResultSetFileTest : public ResultSetTest {
protected:
    void SetUp() override
    {
        ResultSetTest::SetUp();
        // Row 2 has a null NOTE, and every saved version of that row shows it.
        provider.rows = { { "1", "Ann", "memo" }, { "2", "Bob", std::nullopt } };
        // The attribute goes out as the last dataset parameter, the bytes lcid() builds.
        provider.params = { KeptParam { "LCID", 0x00010004, std::string(4, '\0') } };
    }

    Bytes saved()
    {
        // Saves, then reads back exactly what landed on disk.
        SavePacketFile(file, data);
        const std::string bytes = readBytes(file);
        return Bytes(bytes.begin(), bytes.end());
    }

    // Header of a packet of the three columns whose rows start after `front`.
    static Bytes packet(const Bytes& front, const char* rowCount, const Bytes& rows)
    {
        // Rows begin after the 24-byte header plus `front`; the offset is stored low byte first in
        // two bytes, and the cast keeps only 16 bits.
        const auto firstRow = static_cast<std::uint16_t>(24 + front.size());
        return hexBytes("96 19 E0 BD 01 00 00 00 18 00 00 00 03 00") + hexBytes(rowCount)
            + hexBytes("03 00 00 00") + Bytes { std::uint8_t(firstRow & 0xFF), std::uint8_t(firstRow >> 8) }
        + front + rows;
    }

    static Bytes columns()
    {
        return hexBytes("02") + ascii("ID") + hexBytes("04 00 01 00  04 00  00 00") // required "i4"
            + hexBytes("04") + ascii("NAME")
            + hexBytes("01 00 49 00  00 00  01 00") // "string", 1-byte length
            + hexBytes("05") + ascii("WIDTH") + hexBytes("02 00 02 00  14 00") //
            + hexBytes("04") + ascii("NOTE") + hexBytes("04 00 4B 00  00 00  01 00") // BLOB
            + hexBytes("07") + ascii("SUBTYPE") + hexBytes("02 00 49 00  05 00") + ascii("Text")
            + hexBytes("00");
    }

    static Bytes lcid() { return hexBytes("04") + ascii("LCID") + hexBytes("04 00 01 00  00 00 00 00"); }

    ScratchFolder folder;
    const std::string file = folder / "temp.cds";
};

TEST_F(ResultSetFileTest, PendingChangesListEveryVersionInPhysicalOrderWithTheChangeLog)
{
    // The provider refuses to apply, so both changes stay pending and are saved as separate row
    // versions.
    provider.answer = MemoryProvider::Answer::fail;
    data.open();
    rename(0, "Abe"); // NOTE untouched
    data.last();
    data.deleteRow();
    ASSERT_EQ(data.changeCount(), 2u);

    const Bytes params = hexBytes("02 00") // CHANGE_LOG, LCID
        + hexBytes("0A") + ascii("CHANGE_LOG") + hexBytes("04 00 82 00  06 00 00 00")
        + hexBytes("03 00 00 00  01 00 00 00  08 00 00 00") // row 3 modifies row 1
        + hexBytes("02 00 00 00  00 00 00 00  02 00 00 00") // row 2 deleted
        + lcid();
    const Bytes rows = hexBytes("01 00  01 00 00 00") + hexBytes("03") + ascii("Ann")
        + hexBytes("04 00 00 00") + ascii("memo") // earlier version
        + hexBytes("02 10  02 00 00 00") + hexBytes("03") + ascii("Bob") // deleted, NOTE null
        + hexBytes("08 20  01 00 00 00") + hexBytes("03") + ascii("Abe"); // modified, NOTE not changed
    // The row count is three: two original rows plus the appended modified version of row 1.
    EXPECT_EQ(hexOf(saved()), hexOf(packet(columns() + params, "03 00 00 00", rows)));
    EXPECT_EQ(data.changeCount(), 2u); // saving keeps the change log
}

TEST_F(ResultSetFileTest, WithoutPendingChangesRowsFollowTheDefaultOrder)
{
    const SortField byNameDescending[] = { { 1, true } };
    provider.params.insert(provider.params.begin(), defaultOrderParam(byNameDescending));
    data.open();
    rename(1, "Cy"); // written and merged: its earlier version is no longer listed

    const Bytes params = hexBytes("02 00") + hexBytes("0D") + ascii("DEFAULT_ORDER")
        + hexBytes("02 00 82 00  01 00 00 00  02 80") + lcid();
    const Bytes rows = hexBytes("00 00  01 00 00 00") + hexBytes("02") + ascii("Cy") + hexBytes("04 00 00 00")
        + ascii("memo") //
        + hexBytes("00 10  02 00 00 00") + hexBytes("03") + ascii("Bob");
    // With NAME sorted descending, "Cy" ranks above "Bob", so the renamed row is written first.
    EXPECT_EQ(hexOf(saved()), hexOf(packet(columns() + params, "02 00 00 00", rows)));
}

TEST_F(ResultSetFileTest, ClosedResultSetLeavesTheFileAlone)
{
    writeBytes(file, "earlier");
    // The result set was never opened, so saving neither rewrites an existing file nor creates a
    // new one.
    SavePacketFile(file, data);
    EXPECT_EQ(readBytes(file), "earlier");
    SavePacketFile(folder / "none.cds", data);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.cds"));
}

TEST_F(ResultSetFileTest, EditInProgressIsPostedAndWrittenBackFirst)
{
    data.open();
    data.edit();
    data.fieldByName("NAME").setText("Abe");
    // The edit is posted and applied before writing, so row 1's NAME is "Abe" in the packet and
    // the set is back to browsing.
    const DataPacket packet = PacketReader::parse(saved());

    EXPECT_EQ(provider.applied.size(), 1u);
    EXPECT_EQ(data.state(), ClientDataSet::State::browse);
    ASSERT_EQ(packet.rowCount(), 2u);
    EXPECT_EQ(hexOf(packet.value(0, 1).bytes), hexOf(ascii("Abe")));
}

TEST_F(ResultSetFileTest, UnchangedInsertIsCancelledFirst)
{
    data.open();
    data.insert();
    // The empty inserted row is cancelled: still two rows, and nothing was sent to the provider.
    EXPECT_EQ(PacketReader::parse(saved()).rowCount(), 2u);
    EXPECT_EQ(data.state(), ClientDataSet::State::browse);
    EXPECT_TRUE(provider.applied.empty());
}

TEST_F(ResultSetFileTest, RefusedPacketLeavesAnEmptyFile)
{
    provider.fields[1].name = "RowState";
    data.open();
    writeBytes(file, "earlier");
    EXPECT_THROW(SavePacketFile(file, data), EDBClient);
    // The earlier content is gone even though the save was refused.
    EXPECT_EQ(readBytes(file), "");
}

TEST_F(ResultSetFileTest, NameLongerThanAPacketHoldsGoesOutShortened)
{
    const std::string name(31, 'N');
    provider.fields[1].name = name;
    provider.fields[2].name = name + "_1"; // as the provider makes a repeated name unique
    data.open();
    const CodePage big5("BIG5");
    // The second name, name + "_1", is 33 bytes; under Big5 it goes out as 29 N's plus "_1", which
    // is 31 bytes.
    SavePacketFile(file, data, &big5);
    const DataPacket packet = readPacketFile(file);
    EXPECT_EQ(packet.columns()[1].name, name);
    EXPECT_EQ(packet.columns()[2].name, std::string(29, 'N') + "_1");
    EXPECT_EQ(data.fieldDefs()[2].name, name + "_1") << "the result set keeps its name";
}

// One field type with its precision and scale, the text stored in the result set, and the hex the
// packet must carry for it.
struct KindCase {
    FieldType type;
    int precision;
    int scale;
    const char* text;
    const char* packetBytes;
};

class PacketValueTest : public ::testing::TestWithParam<KindCase> { };

TEST_P(PacketValueTest, StoreValueGoesOutInPacketEncoding)
{
    const KindCase& c = GetParam();
    MemoryProvider provider;
    FieldDef field = fieldDef("F", c.type, 4);
    field.precision = c.precision;
    field.scale = c.scale;
    provider.fields = { field };
    provider.rows = { { c.text } };
    ClientDataSet data;
    data.setProvider(&provider);
    data.open();
    ClientDataSetPacketSource source(data);
    // Reads the cell straight from the packet source without writing a file, so only the value
    // encoding is compared.
    const PacketCell cell = source.cell(0, 0);
    EXPECT_EQ(hexOf(cell.bytes), c.packetBytes);
}

// Values are stored low byte first: smallint -2 is FE FF, and float 1.5 is the IEEE double
// 0x3FF8000000000000 reversed; a fixed char keeps its trailing blanks.
INSTANTIATE_TEST_SUITE_P(ResultSet, PacketValueTest,
    ::testing::Values(KindCase { FieldType::ftSmallint, 0, 0, "-2", "FE FF" },
        KindCase { FieldType::ftBoolean, 0, 0, "True", "01 00" },
        KindCase { FieldType::ftInteger, 0, 0, "-1", "FF FF FF FF" },
        KindCase { FieldType::ftLargeint, 0, 0, "1", "01 00 00 00 00 00 00 00" },
        KindCase { FieldType::ftFloat, 0, 0, "1.5", "00 00 00 00 00 00 F8 3F" },
        KindCase { FieldType::ftBCD, 9, 2, "-12.5", "09 82 00 00 01 25 00 00 00 00 00 00 00 00 00 00 00 00" },
        KindCase { FieldType::ftDate, 0, 0, "1899-12-30", "5A 95 0A 00" },
        KindCase { FieldType::ftTime, 0, 0, "01:00:00.5", "74 F0 36 00" },
        KindCase { FieldType::ftDateTime, 0, 0, "1899-12-30 00:00:01", "00 F4 2D 84 5D 40 CB 42" },
        KindCase { FieldType::ftTimeStamp, 0, 0, "2024-02-29 13:14:15.25",
            "E8 07 02 00 1D 00 0D 00 0E 00 0F 00 FA 00 00 00" },
        KindCase { FieldType::ftFixedChar, 0, 0, "ab  ", "61 62 20 20" }));

} // namespace
} // namespace dravik
