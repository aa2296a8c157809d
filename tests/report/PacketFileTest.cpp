/*
 * Tests PacketFile, the sink that writePacket streams a packet into, against real files in a fresh
 * temporary folder made for each test. A save truncates whatever the file held and leaves exactly
 * the bytes buildPacket makes for the same source, even when the packet is handed over in many
 * pieces. A packet refused partway, before or after rows went out, leaves a zero-length file.
 * Write and open failures raise EFCreateError or EFOpenError with the path and the system reason,
 * and bytes that are not a whole packet make readPacketFile throw EPacketFormat.
 */
#include "packet/PacketFile.h"
#include "PacketTestSupport.h"
#include "packet/EDBClient.h"
#include "packet/IDSWriter.h"
#include "platform/Error.h"
#include "report/PacketBuilder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

namespace dravik {
namespace {

using namespace test;
namespace fs = std::filesystem;

class PacketFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a mutable string;
        // a null result means no folder exists and the test stops there.
        std::string pattern = (fs::temp_directory_path() / "dravik-packet-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // Runs after every test, even one whose expectations failed, so no scratch file outlives its
    // test.
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    static Bytes contents(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        // Reads the whole file as raw bytes, with no newline translation.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
};

TestSource integers()
{
    TestSource s;
    s.cols = { column("N", FieldType::ftInteger) };
    s.rows = { { 0, { value(hexBytes("2A 00 00 00")) } } };
    return s;
}

TEST_F(PacketFileTest, SaveReplacesFileWithExactPacket)
{
    const std::string file = path("temp.cds");
    // The older content is longer than the packet, so a save that overwrote without truncating
    // would leave trailing x's and fail the comparison.
    std::ofstream(file) << std::string(5000, 'x');
    TestSource source = integers();
    PacketFile out(file);
    writePacket(source, out);
    EXPECT_EQ(contents(file), buildPacket(source));
    EXPECT_EQ(hexOf(readPacketFile(file).value(0, 0).bytes), "2A 00 00 00");
}

TEST_F(PacketFileTest, RefusedPacketLeavesFileEmpty)
{
    const std::string file = path("temp.cds");
    std::ofstream(file) << "old";
    TestSource source = integers();
    // A column named "RowState" makes writePacket refuse the packet with EDBClient.
    source.cols[0].name = "RowState";
    PacketFile out(file);
    EXPECT_THROW(writePacket(source, out), EDBClient);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
}

// Enough rows that the file is written in many pieces before the packet ends.
TestSource manyRows()
{
    TestSource s;
    s.cols = { column("N", FieldType::ftInteger), column("S", FieldType::ftString, 200) };
    for (std::uint32_t i = 0; i < 30000; ++i)
        s.rows.push_back({ 0,
            { value(Bytes { std::uint8_t(i), std::uint8_t(i >> 8), 0, 0 }),
                i % 9 == 0 ? null() : value(Bytes(1 + i % 200, std::uint8_t('A' + i % 26))) } });
    return s;
}

TEST_F(PacketFileTest, LargePacketIsWrittenAsBuiltWithTheSameBytes)
{
    const std::string file = path("temp.cds");
    TestSource source = manyRows();
    PacketFile out(file);
    writePacket(source, out);
    const Bytes written = contents(file);
    // More than three hand-over sizes, so the file receives several pieces before the packet ends.
    EXPECT_GT(written.size(), 3 * IDSWriter::kHandOverAt);
    EXPECT_EQ(written, buildPacket(source));
}

TEST_F(PacketFileTest, RefusalAfterRowsWereWrittenLeavesFileEmpty)
{
    const std::string file = path("temp.cds");
    TestSource source = manyRows();
    source.rows[25000].cells[1] = value(Bytes(300, 'x')); // longer than its 1-byte length prefix
    PacketFile out(file);
    // The refusal comes at row 25000, after earlier rows were already handed to the file, yet none
    // of them remain.
    EXPECT_THROW(writePacket(source, out), EDBClient);
    EXPECT_EQ(fs::file_size(file), 0u);
}

// Files may not grow past `bytes` while it lives: a write beyond fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
        // process.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered; the hard limit keeps its saved value, which lets the
        // destructor raise the soft limit again.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_ {};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(PacketFileTest, FailedWriteNamesTheFileAndTheReason)
{
    const std::string file = path("temp.cds");
    TestSource source = manyRows();
    PacketFile out(file);
    // The limit is set after the PacketFile has opened the file, so creation succeeds and only a
    // later write, past 64 KiB of the large packet, fails.
    const FileSizeLimit limit(64 * 1024);
    try {
        writePacket(source, out);
        FAIL();
    } catch (const EFCreateError& e) {
        // "File too large" is the system text for EFBIG, appended after the quoted path.
        EXPECT_EQ(e.what(), "Cannot create file \"" + file + "\". File too large");
    }
}

TEST_F(PacketFileTest, UncreatableFile)
{
    const std::string file = path("missing/temp.cds");
    try {
        // The constructor throws at once, because the missing folder cannot hold a new file.
        PacketFile out(file);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + file + "\". No such file or directory");
    }
}

TEST_F(PacketFileTest, UnreadableFile)
{
    const std::string file = path("none.cds");
    try {
        readPacketFile(file);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + file + "\". No such file or directory");
    }
    // Writes only the first four bytes of a packet, so the file opens but cannot be parsed.
    PacketFile out(file);
    out.append(hexBytes("96 19 E0 BD"));
    out.close();
    EXPECT_THROW(readPacketFile(file), EPacketFormat);
}

} // namespace
} // namespace dravik
