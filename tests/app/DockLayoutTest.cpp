/*
 * Tests how DockLayout places widgets by dock edge. Top regions stack first, then the bottom one,
 * then left and right regions in the band between, and the fill region takes what remains. The
 * fixture builds a 400 by 300 client, and drag moves the splitter with the mouse to check that it
 * resizes the region before it within the minimum extent.
 */
#include "app/DockLayout.h"
#include "QtApp.h"
#include "app/DockSplitter.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A 400 x 300 client docked as the main window docks its regions, with the
// regions added out of edge order to show that edges, not insertion, decide.
class DockLayoutTest : public testing::Test {
protected:
    static void SetUpTestSuite() { qtApp(); }

    void SetUp() override
    {
        left = region("left");
        fill = region("fill");
        top = region("top");
        right = region("right");
        // Docked left after the left region, the splitter sits to its right, and dragging it
        // resizes that region.
        splitter = new DockSplitter(Qt::Vertical, &client);
        bottom = region("bottom");
        secondTop = region("secondTop");
        layout->addWidget(left, Dock::Left, 50);
        layout->addWidget(splitter, Dock::Left, 5);
        layout->addWidget(fill, Dock::Fill);
        layout->addWidget(top, Dock::Top, 20);
        layout->addWidget(right, Dock::Right, 10);
        layout->addWidget(bottom, Dock::Bottom, 15);
        layout->addWidget(secondTop, Dock::Top, 25);
        client.resize(400, 300);
        client.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&client));
    }

    QWidget* region(const char* name)
    {
        auto* widget = new QWidget(&client);
        widget->setObjectName(QLatin1String(name));
        return widget;
    }

    void drag(int dx)
    {
        // Presses inside the 5-pixel-wide splitter, then moves by dx and releases on the same row.
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(2, 100));
        QTest::mouseMove(splitter, QPoint(2 + dx, 100));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(2 + dx, 100));
    }

    QWidget client;
    // Initialized after client, which is declared first, so the layout gets a constructed parent.
    DockLayout* layout = new DockLayout(&client);
    QWidget *left, *fill, *top, *right, *bottom, *secondTop;
    DockSplitter* splitter;
};

TEST_F(DockLayoutTest, TopsStackThenBottomThenLeftsThenRightsAndFillTakesTheRest)
{
    // The tops take 20 and 25 rows and the bottom takes the last 15, leaving 300 - 45 - 15 = 240
    // for the band; the fill gets 400 - 50 - 5 - 10 = 335.
    EXPECT_EQ(top->geometry(), QRect(0, 0, 400, 20));
    EXPECT_EQ(secondTop->geometry(), QRect(0, 20, 400, 25));
    EXPECT_EQ(bottom->geometry(), QRect(0, 285, 400, 15));
    EXPECT_EQ(left->geometry(), QRect(0, 45, 50, 240));
    EXPECT_EQ(splitter->geometry(), QRect(50, 45, 5, 240));
    EXPECT_EQ(right->geometry(), QRect(390, 45, 10, 240));
    EXPECT_EQ(fill->geometry(), QRect(55, 45, 335, 240));
}

TEST_F(DockLayoutTest, ResizingStretchesEdgesAlongAndGivesTheRestToTheFill)
{
    client.resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(secondTop->geometry(), QRect(0, 20, 500, 25));
    EXPECT_EQ(bottom->geometry(), QRect(0, 385, 500, 15));
    EXPECT_EQ(left->geometry(), QRect(0, 45, 50, 340));
    EXPECT_EQ(right->geometry(), QRect(490, 45, 10, 340));
    EXPECT_EQ(fill->geometry(), QRect(55, 45, 435, 340));
}

TEST_F(DockLayoutTest, HiddenRegionsGiveUpTheirRoom)
{
    secondTop->hide();
    left->hide();
    QCoreApplication::processEvents();
    // With secondTop and left hidden, the band starts at 20 and is 300 - 20 - 15 = 265 high, and
    // the splitter moves to x 0.
    EXPECT_EQ(splitter->geometry(), QRect(0, 20, 5, 265));
    EXPECT_EQ(fill->geometry(), QRect(5, 20, 385, 265));
}

TEST_F(DockLayoutTest, DraggingTheSplitterResizesTheRegionBeforeIt)
{
    drag(30);
    // 50 + 30 = 80 for left, and the fill shrinks from 335 to 305.
    EXPECT_EQ(left->width(), 80);
    EXPECT_EQ(splitter->x(), 80);
    EXPECT_EQ(fill->geometry(), QRect(85, 45, 305, 240));
}

TEST_F(DockLayoutTest, SplitterKeepsBothSidesAtTheMinimumExtent)
{
    // A 45-pixel drag would leave 5 pixels, below the minimum, so the width stops at the minimum.
    drag(-45);
    EXPECT_EQ(left->width(), DockLayout::kMinimumExtent);
    drag(1000);
    EXPECT_EQ(fill->width(), DockLayout::kMinimumExtent);
    // 400 less the right region's 10 and the splitter's 5, with the fill held at the minimum.
    EXPECT_EQ(left->width(), 400 - 10 - 5 - DockLayout::kMinimumExtent);
}

TEST_F(DockLayoutTest, ExtentOfATopRegionCanBeSet)
{
    layout->setExtent(secondTop, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(layout->extent(secondTop), 40);
    // The tops now take 20 + 40 = 60 rows, leaving 300 - 60 - 15 = 225 for the band.
    EXPECT_EQ(left->geometry(), QRect(0, 60, 50, 225));
}

} // namespace
