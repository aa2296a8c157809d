/*
 * Tests how a report is planned and laid out. planReport combines a data packet, the layout file's
 * path, what readLayoutFile read from it, and a code page into a ReportPlan. The plan holds the
 * title, orientation, chosen columns with headings and widths, and a notice whenever the default
 * layout is used instead. ReportPages then sizes columns, chooses portrait or landscape and counts
 * pages from that plan. ReportDocument::load goes from files to pages and reports when no page can
 * hold the numbers. The Qt tests first call application(), so a QApplication exists before any
 * page work.
 */
#include "report/preview/ReportPlan.h"
#include "PreviewApplication.h"
#include "PreviewPackets.h"
#include "ScratchFolder.h"
#include "report/preview/ReportDocument.h"
#include "report/preview/ReportPages.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace dravik {
namespace {

using namespace test;

class ReportPlanTest : public testing::Test {
protected:
    // An empty layoutText writes no file, so the plan sees a missing layout. The title defaults to
    // the file name without ".rtm".
    ReportPlan plan(const std::string& layoutText, const std::string& table = "CUSTOMER")
    {
        const std::string path = folder / (table + ".rtm");
        if (!layoutText.empty())
            writeBytes(path, layoutText);
        return planReport(packet, path, readLayoutFile(path), big5);
    }

    static std::vector<std::string> headings(const ReportPlan& plan)
    {
        std::vector<std::string> texts;
        for (const PlannedColumn& c : plan.columns)
            texts.push_back(c.heading);
        return texts;
    }

    // The fixture packet is customerPacket(3): three rows of the five columns ID, NAME, AMOUNT,
    // DAY and NOTE.
    ScratchFolder folder;
    const CodePage big5 { "BIG5" };
    const DataPacket packet = PacketReader::parse(customerPacket(3));
};

TEST_F(ReportPlanTest, WithoutLayoutEveryColumnUnderTheTableName)
{
    const ReportPlan p = plan("");
    EXPECT_EQ(p.title, "CUSTOMER");
    EXPECT_EQ(headings(p), (std::vector<std::string> { "ID", "NAME", "AMOUNT", "DAY", "NOTE" }));
    EXPECT_EQ(p.orientation, PageOrientation::Auto);
    EXPECT_EQ(p.notice, "No layout file " + folder / "CUSTOMER.rtm" + ": the default layout is shown.");
    // A layout path named just ".rtm" gives no table name, and the title falls back to "Report".
    EXPECT_EQ(plan("", "").title, "Report") << "a layout path that names no table";
    EXPECT_EQ(tableNameOf("/x/rtm/.rtm"), "");
}

TEST_F(ReportPlanTest, LayoutChoosesTitleColumnsHeadingsWidthsAndOrientation)
{
    const std::string big5Heading = "\xA4\xA4\xA4\xE5"; // 中文
    // Keys sit in [Report] and [Column name] sections, and an unknown [Other] section is ignored;
    // CR LF line ends are accepted here, and the next test uses bare LF.
    const ReportPlan p = plan("[Report]\r\nTitle=Customers\r\nOrientation=landscape\r\nColumns=NAME, ID\r\n"
                              "[Column NAME]\r\nHeading="
        + big5Heading + "\r\nWidth=30\r\n[Other]\r\nKey=kept\r\n");
    EXPECT_EQ(p.title, "Customers");
    EXPECT_EQ(p.orientation, PageOrientation::Landscape);
    // The Big5 heading read from the file comes back as UTF-8 text.
    EXPECT_EQ(headings(p), (std::vector<std::string> { "中文", "ID" }));
    // Columns follow the layout's order: NAME comes first but is packet column 1.
    EXPECT_EQ(p.columns[0].packetColumn, 1u);
    EXPECT_EQ(p.columns[0].width, 30);
    // ID has no Width key, so its width stays unset.
    EXPECT_FALSE(p.columns[1].width);
    EXPECT_EQ(p.notice, "");
}

TEST_F(ReportPlanTest, UnusableLayoutFallsBackToTheDefaultAndSaysWhy)
{
    struct Case {
        const char* text;
        const char* problem;
    };
    // A single bad key rejects the whole layout: even Title=T is dropped, and the title and all
    // five columns come from the default.
    for (const Case c : { Case { "[Report]\nOrientation=Sideways\n",
                              "the orientation \"Sideways\" is none of Portrait, Landscape and Auto" },
             Case { "[Report]\nColumns=ID,,NAME\n", "the list of columns \"ID,,NAME\" has an empty name" },
             Case { "[Report]\nColumns=ID\n[Column ID]\nWidth=wide\n",
                 "the width \"wide\" of Column ID is not a number from 1 to 200" },
             Case { "[Report]\nTitle=T\nColumns=ID,PRICE\n",
                 "it names the column \"PRICE\", which the result does not have" } }) {
        const ReportPlan p = plan(c.text);
        EXPECT_EQ(p.notice,
            "The layout file " + folder / "CUSTOMER.rtm" + " cannot be used (" + c.problem
                + "): the default layout is shown.");
        EXPECT_EQ(p.title, "CUSTOMER") << c.text;
        EXPECT_EQ(p.columns.size(), 5u) << c.text;
    }
}

TEST_F(ReportPlanTest, AFolderInPlaceOfTheLayoutIsNoLayout)
{
    const std::string path = folder / "CUSTOMER.rtm";
    // A folder at the layout's path reads as no layout, with the same notice as a missing file.
    std::filesystem::create_directory(path); // exists, but no file to read
    const ReportPlan p = planReport(packet, path, readLayoutFile(path), big5);
    EXPECT_EQ(p.notice, "No layout file " + path + ": the default layout is shown.");
}

// It fits the demo's CUSTOMER table: ID, NAME, CITY, PHONE and NOTE.
TEST(ReportPlan, TheSampleLayoutIsUsable)
{
    const CodePage big5("BIG5");
    const DataPacket packet = PacketReader::parse(
        packetOf({ { "ID", 0x00010004 }, { "NAME", 0x00490001 }, { "CITY", 0x00490001 },
                     { "PHONE", 0x00490001 }, { "NOTE", 0x004B0004, { subtype("Text") } } },
            {}));
    // SAMPLES_FOLDER is a macro given at build time; the sample layout picks four of the five
    // columns.
    const std::string path = std::string(SAMPLES_FOLDER) + "/rtm/CUSTOMER.rtm";
    const ReportPlan plan = planReport(packet, path, readLayoutFile(path), big5);
    EXPECT_EQ(plan.notice, "");
    EXPECT_EQ(plan.title, "Customer list");
    ASSERT_EQ(plan.columns.size(), 4u);
    EXPECT_EQ(plan.columns[1].heading, "Customer name");
    EXPECT_EQ(plan.columns[1].width, 30);
    EXPECT_EQ(plan.columns[3].heading, "Telephone");
}

TEST(ReportPages, PageCountFollowsTheRowsWithoutLayingOutPages)
{
    application();
    const CodePage big5("BIG5");
    // The row counts include zero and both sides of a page boundary; 45 and 46 straddle it only if
    // a page holds 45 rows.
    for (int rows : { 0, 1, 45, 46, 1000 }) {
        const DataPacket packet = PacketReader::parse(customerPacket(rows));
        const ReportPages pages(packet, planReport(packet, "/x/rtm/T.rtm", {}, big5), big5, "2024-02-29");
        const int perPage = pages.rowsPerPage();
        EXPECT_GT(perPage, 30);
        // Pages are rows divided by rows per page, rounded up, with at least one page: if a page
        // held 45 rows, 46 rows would give (46 + 44) / 45 = 2.
        EXPECT_EQ(pages.pageCount(), std::max(1, (rows + perPage - 1) / perPage)) << rows;
    }
}

TEST(ReportPages, ColumnsThatDoNotFitPortraitTurnThePage)
{
    application();
    const CodePage big5("BIG5");
    std::vector<Column> columns;
    std::vector<Cell> row;
    // Twelve text columns of the same width are too wide for portrait, while the five customer
    // columns fit it.
    for (int i = 0; i < 12; ++i) {
        columns.push_back({ "COLUMN_" + std::to_string(i), 0x00490001 });
        row.push_back(ascii("a value of some width"));
    }
    const DataPacket wide = PacketReader::parse(packetOf(columns, { row }));
    const DataPacket narrow = PacketReader::parse(customerPacket(2));
    for (const auto& [packet, landscape] : { std::pair { &wide, true }, std::pair { &narrow, false } }) {
        const ReportPages pages(*packet, planReport(*packet, "T.rtm", {}, big5), big5, "");
        EXPECT_EQ(pages.pageLayout().orientation() == QPageLayout::Landscape, landscape);
        // The page size must agree with the chosen orientation: wider than tall exactly when
        // landscape.
        EXPECT_EQ(pages.pageSize().width() > pages.pageSize().height(), landscape);
    }
}

// Ten columns as in the benchmark table, the widest numbers in the last row,
// far past the rows that size the text columns.
DataPacket benchmarkLikePacket(int rows)
{
    // Three number columns followed by seven long text columns; the 64-bit column reaches 5000 ×
    // 1000003 × 97 in the last row, which still fits in int64.
    std::vector<Column> columns { { "ID", 0x00010004 }, { "QUANTITY", 0x00010004 }, { "BIG", 0x00010008 } };
    for (const char* text : { "LINE", "NAME", "CITY", "CODE", "NOTE", "MORE", "LAST" })
        columns.push_back({ text, 0x00490001 });
    std::vector<std::vector<Cell>> data;
    for (int i = 1; i <= rows; ++i) {
        std::vector<Cell> row { le(std::int32_t(i)), le(std::int32_t(i % 1000)),
            le(std::int64_t(i) * 1000003 * 97) };
        for (int t = 0; t < 7; ++t)
            row.push_back(ascii("QWERTYUIOPASDFGHJKLZXCVBNMMNBVCXZLKJHGFDSAPOIUYTREWQ " + std::to_string(i)));
        data.push_back(std::move(row));
    }
    return PacketReader::parse(packetOf(columns, data));
}

TEST(ReportPages, NumbersPrintWholeAndTextsGiveWay)
{
    application();
    const CodePage big5("BIG5");
    const DataPacket packet = benchmarkLikePacket(5000);
    const ReportPages pages(packet, planReport(packet, "/x/rtm/BENCH.rtm", {}, big5), big5, "");
    EXPECT_TRUE(pages.fitsPage());
    // Index 4999 is the row with ID 5000, and 5000 % 1000 gives 0 in the QUANTITY column.
    const std::size_t last = 4999;
    EXPECT_EQ(pages.shownText(last, 0), "5000");
    EXPECT_EQ(pages.shownText(last, 1), "0");
    EXPECT_EQ(pages.shownText(last, 2), QString::number(5000LL * 1000003 * 97));
    // Text that does not fit is cut and ends with the ellipsis U+2026, while every number column
    // shows its value whole.
    EXPECT_TRUE(pages.shownText(last, 3).endsWith(QChar(0x2026))) << pages.shownText(last, 3).toStdString();
}

// Numbers alone wider than a landscape page: the report says so and shows no page.
TEST(ReportPages, NumbersThatDoNotFitMakeNoReport)
{
    application();
    std::vector<Column> columns;
    std::vector<Cell> row;
    // Thirty columns each holding a 20-character number are wider than even a landscape page.
    for (int i = 0; i < 30; ++i) {
        columns.push_back({ "N" + std::to_string(i), 0x00010008 });
        row.push_back(le(std::int64_t(-9'000'000'000'000'000'000)));
    }
    const Bytes bytes = packetOf(columns, { row });
    ScratchFolder folder;
    writeBytes(folder / "wide.cds", std::string(bytes.begin(), bytes.end()));
    const auto document
        = ReportDocument::load(folder / "rtm/WIDE.rtm", folder / "wide.cds", CodePage("BIG5"), "");
    // load still returns a document, but with no pages, and its problem() says why.
    EXPECT_EQ(document->pages(), nullptr);
    EXPECT_EQ(document->problem(),
        "The report does not fit on a page: its numbers alone are wider than the page, and a number is never "
        "cut.");
}

} // namespace
} // namespace dravik
