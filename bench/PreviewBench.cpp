// Opens the first page of a 100,000-row packet as the report preview does:
// reads the file, plans the report and paints page 1. Pages are laid out when
// shown, so the time must not grow with the rows.
#include "Measure.h"
#include "packet/IDSWriter.h"
#include "packet/PacketFile.h"
#include "packet/PacketValues.h"
#include "report/preview/ReportDocument.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace dravik;
using namespace dravik::bench;

// Turns the value into its little-endian bytes with littleEndian and hands them to PutValue as one
// field value, so numbers are stored the same whatever the machine's byte order.
template <typename T> void put(IDSWriter& writer, T value)
{
    writer.PutValue(littleEndian(value));
}

// Passes the string's bytes as they are, with the length taken from size() and no terminator. An
// empty string becomes a zero-length value, as every 20th row's CITY does below.
void putText(IDSWriter& writer, const std::string& text)
{
    writer.PutValue({ reinterpret_cast<const std::uint8_t*>(text.data()), text.size() });
}

// Ten columns of the usual kinds, 100,000 rows.
void writePacket(const std::string& path, int rows)
{
    PacketFile file(path);
    // The writer writes into file, so the file is closed at the end only after FinishPacket has
    // run.
    IDSWriter writer(file);
    const ColumnDescriptor columns[] = { { "ID", 0x00010004, 0 }, { "QUANTITY", 0x00010004, 0 },
        { "BIG", 0x00010008, 0 }, { "AMOUNT", 0x00120009, 0 }, { "RATE", 0x00040008, 0 },
        { "DAY", 0x00060004, 0 }, { "STAMP", 0x00110010, 0 }, { "NAME", 0x00490001, 0 },
        { "CITY", 0x00490001, 0 }, { "CODE", 0x00490001, 0 } };
    // The second argument is the column count and must equal the ten AddColumn calls that follow.
    writer.BeginPacket(3, 10);
    for (const ColumnDescriptor& column : columns)
        writer.AddColumn(column);
    for (int i = 0; i < rows; ++i) {
        // Each row starts with a one-byte status of 0, then one PutValue per column in the order
        // the columns were added. A call left out or out of order would shift every later value
        // into the wrong column.
        const std::uint8_t status = 0;
        writer.PutValue(std::span<const std::uint8_t>(&status, 1));
        put(writer, std::int32_t(i + 1));
        put(writer, std::int32_t(i % 1000));
        put(writer, std::int64_t(i) * 7919);
        // The value goes negative and then positive over the rows: row 0 gives -500000 and row
        // 20000 gives 20000 * 37 - 500000 = 240000.
        writer.PutValue(encodeDecimal(std::int64_t(i) * 37 - 500000, 15, 2));
        put(writer, i / 7.0);
        put(writer, std::int32_t(730000 + i % 9000));
        // The day of the month is 1 + i % 28, so it stays within 1..28, which exists in every
        // month.
        writer.PutValue(encodeSqlTimeStamp({ 2024, 5, std::uint16_t(1 + i % 28), 13, 14, 15, 250 }));
        putText(writer, "Customer number " + std::to_string(i));
        putText(writer, i % 20 == 0 ? "" : "City " + std::to_string(i % 97));
        putText(writer, "C" + std::to_string(i % 10000));
    }
    writer.FinishPacket();
    file.close();
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used unless one is already set, so the bench runs without a
    // display.
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    constexpr int kRows = 100000;
    const std::string file = "/tmp/dravik-bench-" + std::to_string(::getpid()) + ".cds";
    writePacket(file, kRows);
    const double fileMB = double(std::filesystem::file_size(file)) / 1e6;

    // Starts far above any real time, so best() replaces it with the first run's times.
    Times open { 1e9, 1e9 };
    int pages = 0;
    // Each of the three runs loads the file and paints again from nothing, and the best time is
    // kept.
    for (int run = 0; run < 3; ++run) {
        const Stopwatch watch;
        const auto document
            = ReportDocument::load("/tmp/no-such-folder/rtm/T.rtm", file, CodePage("BIG5"), "");
        QImage image(794, 1123, QImage::Format_RGB32); // an A4 page at 96 dpi
        QPainter painter(&image);
        // Only page index 0 is painted. The page count below is read after that paint.
        document->pages()->paint(painter, QRectF(image.rect()), 0);
        painter.end();
        open = best(open, watch.elapsed());
        pages = document->pages()->pageCount();
    }
    std::filesystem::remove(file);
    std::printf("rows              %d (%.1f MB packet, %d pages)\n", kRows, fileMB, pages);
    std::printf("                  wall s   cpu s\n");
    std::printf("first page shown  %6.3f  %6.3f  (read, plan, paint page 1)\n", open.wall, open.cpu);
}
