/*
 * Checks CaptionText's pure layout helpers with the main window label's settings. Text is split
 * into lines and stripped of accelerator marks. The lines' sizes give a text block, the block plus
 * the extrusion depth gives the extent, and the extent sets the stored bounds and the drawing
 * area. The face is then placed inside that area.
 */
#include "widgets/CaptionText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace dravik {
namespace {

using ::testing::ElementsAre;

// The window's label: extrusion on, depth 10, pale green to yellow.
CaptionTextOptions windowOptions()
{
    // The depth is left at its default; the 10-pixel results below rely on it.
    CaptionTextOptions options;
    options.extrude.enabled = true;
    options.extrude.nearColor = rgbOfColorRef(0x0000FFFF);
    options.extrude.farColor = rgbOfColorRef(13041085);
    return options;
}

TEST(CaptionText, LinesSplitOnlyAtCarriageReturnLineFeed)
{
    EXPECT_THAT(captionLines("MERIDOX TECHNOLOGY CO.,LTD"), ElementsAre("MERIDOX TECHNOLOGY CO.,LTD"));
    EXPECT_THAT(captionLines("one\r\ntwo"), ElementsAre("one", "two"));
    // A lone "\n" or "\r" stays inside the line. A trailing "\r\n" yields an empty last line.
    EXPECT_THAT(captionLines("a\nb\rc\r\n"), ElementsAre("a\nb\rc", ""));
    // Empty input still gives one empty line.
    EXPECT_THAT(captionLines(""), ElementsAre(""));
}

TEST(CaptionText, AcceleratorMarksDoNotMeasure)
{
    // A doubled "&" shows as one "&". A single "&" is dropped with nothing shown for it, even at
    // the end. In "&&&x" the pair gives "&" and the third mark is dropped before "x".
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        { "&File", "File" },
        { "Save && Exit", "Save & Exit" },
        { "&&&x", "&x" },
        { "end&", "end" },
        { "none", "none" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutAccelerators(c.line), c.shown) << c.line;
}

TEST(CaptionText, BlockIsTheWidestLinePlusOneByTheLinesWithTheirSpacing)
{
    EXPECT_EQ(textBlockSize({ { 162, 11 } }, 5), (PixelSize { 163, 11 }));
    // Width is the widest line plus one, 70 + 1 = 71. Height is the lines' heights plus the
    // spacing between them, 11 + 11 + 13 + 2 × 5 = 45.
    EXPECT_EQ(textBlockSize({ { 40, 11 }, { 70, 11 }, { 10, 13 } }, 5), (PixelSize { 71, 45 }));
    // Each top is the previous top plus that line's height and the spacing: 0, 0 + 11 + 5 = 16, 16
    // + 11 + 5 = 32.
    EXPECT_THAT(lineTops({ { 40, 11 }, { 70, 11 }, { 10, 13 } }, 5), ElementsAre(0, 16, 32));
}

TEST(CaptionText, ExtentAddsTheDepthInBothDirectionsWhateverTheOrientation)
{
    CaptionTextOptions options = windowOptions();
    for (auto orientation :
        { TExtrudeOrientation::eoBottomRight, TExtrudeOrientation::eoTop, TExtrudeOrientation::eoLeft }) {
        options.extrude.orientation = orientation;
        // 163 + 10 = 173 and 11 + 10 = 21, whichever way the block points.
        EXPECT_EQ(extentOf({ 163, 11 }, options), (PixelSize { 173, 21 }));
    }
    options.extrude.enabled = false;
    EXPECT_EQ(extentOf({ 163, 11 }, options), (PixelSize { 163, 11 }));
}

TEST(CaptionText, FittingKeepsTheTopAndTheEdgeTheTextIsAlignedTo)
{
    // The rectangle is left, top, width, height. Left and centred text keep the left edge at 12.
    // Right-aligned text keeps the right edge at 12 + 179 = 191, so the left edge becomes 191 −
    // 173 = 18.
    const PixelRect stored { 12, 4, 179, 21 };
    EXPECT_EQ(fittedBounds(stored, { 173, 21 }, TAlignment::taLeftJustify), (PixelRect { 12, 4, 173, 21 }));
    EXPECT_EQ(fittedBounds(stored, { 173, 21 }, TAlignment::taCenter), (PixelRect { 12, 4, 173, 21 }));
    EXPECT_EQ(fittedBounds(stored, { 173, 30 }, TAlignment::taRightJustify), (PixelRect { 18, 4, 173, 30 }));
}

TEST(CaptionText, AreaTakesTheExtentOnTheAlignedSides)
{
    // Right and bottom alignment put the extent against the far edges: 200 − 173 = 27 and 40 − 21
    // = 19. Centring on both axes takes the whole client rectangle.
    const PixelRect client { 0, 0, 200, 40 };
    const struct {
        TAlignment alignment;
        TVAlignment vAlignment;
        PixelRect area;
    } cases[] = {
        { TAlignment::taLeftJustify, TVAlignment::vaTop, { 0, 0, 173, 21 } },
        { TAlignment::taRightJustify, TVAlignment::vaBottom, { 27, 19, 173, 21 } },
        { TAlignment::taCenter, TVAlignment::vaVCenter, { 0, 0, 200, 40 } },
    };
    for (const auto& c : cases) {
        CaptionTextOptions options = windowOptions();
        options.alignment = c.alignment;
        options.vAlignment = c.vAlignment;
        EXPECT_EQ(drawingArea(client, { 173, 21 }, options), c.area);
    }
    // Clamped to the client rectangle while painting.
    EXPECT_EQ(drawingArea({ 0, 0, 100, 15 }, { 173, 21 }, windowOptions()), (PixelRect { 0, 0, 100, 15 }));
}

TEST(CaptionText, FaceStartsAtTheAreaCornerWhenTheAreaIsTheExtent)
{
    // The blocks cover odd and even sizes and the smallest one, so halving never shifts the face
    // off the corner.
    for (const PixelSize block : { PixelSize { 163, 11 }, PixelSize { 164, 12 }, PixelSize { 1, 1 } }) {
        const PixelSize extent = extentOf(block, windowOptions());
        EXPECT_EQ(
            faceOrigin({ 3, 7, extent.width, extent.height }, block, windowOptions()), (PixelPoint { 3, 7 }));
    }
}

TEST(CaptionText, FaceIsCentredLessHalfTheDepthAndNeverBeforeTheArea)
{
    const CaptionTextOptions options = windowOptions();
    // 100 / 2 - 5 - 41 / 2 = 25; 40 / 2 - 5 - 11 / 2 = 10
    EXPECT_EQ(faceOrigin({ 0, 0, 100, 40 }, { 41, 11 }, options), (PixelPoint { 25, 10 }));
    // Here 30 / 2 − 5 − 41 / 2 = −10, which would put the face before the area's left edge, so the
    // face stays at the area's corner (10, 20).
    EXPECT_EQ(faceOrigin({ 10, 20, 30, 12 }, { 41, 11 }, options), (PixelPoint { 10, 20 }));
}

} // namespace
} // namespace dravik
