/*
 * Checks ExtrudeEffects: how COLORREFs map to RGB, the rounding used for layer colours, and where
 * each layer of an extruded block goes for every orientation. extrusionOf turns the effect
 * settings and a face position into the list of layers, ordered from far to near, and the place
 * the face is drawn. The stream operators let gtest print colours and points when an expectation
 * fails.
 */
#include "widgets/ExtrudeEffects.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dravik {

// Defined in dravik so argument-dependent lookup finds it for gtest's messages.
std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "rgb(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

std::ostream& operator<<(std::ostream& out, const PixelPoint& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

namespace {

// Depth is left at its default of 10, which the layer counts below expect.
ExtrudeEffects windowExtrusion()
{
    ExtrudeEffects effects;
    effects.enabled = true;
    effects.nearColor = rgbOfColorRef(0x0000FFFF);
    effects.farColor = rgbOfColorRef(13041085);
    return effects;
}

TEST(ExtrudeEffects, ColourRefsAreBlueGreenRed)
{
    // A COLORREF holds blue, green, red from the high byte down. 13041085 is 0xC6FDBD, so red 0xBD
    // = 189, green 0xFD = 253 and blue 0xC6 = 198.
    EXPECT_EQ(rgbOfColorRef(13041085), (Rgb { 189, 253, 198 }));
    EXPECT_EQ(rgbOfColorRef(0x0000FFFF), (Rgb { 255, 255, 0 }));
    EXPECT_EQ(rgbOfColorRef(0x000000FF), (Rgb { 255, 0, 0 }));
}

TEST(ExtrudeEffects, RoundingTakesOffJustUnderAHalfAndRoundsHalvesToEven)
{
    const struct {
        double value;
        int rounded;
    } cases[]
        = { { 195.6, 195 }, { 222.0, 222 }, { 253.2, 253 }, { 254.9999, 254 }, { 1.0, 1 }, { 2.4999, 2 },
              // Halves, after taking off 0.4999: to the even neighbour.
              { 0.9999, 0 }, { 1.9999, 2 } };
    for (const auto& c : cases)
        EXPECT_EQ(engineRound(c.value), c.rounded) << c.value;
}

// Layer i of 10 takes far + (near − far) × i / 10 for each channel, rounded by engineRound. For
// red in layer 1: 189 + 66 / 10 = 195.6, which gives 195. For blue in layer 5: 198 − 198 × 5 / 10
// = 99.
TEST(ExtrudeEffects, WindowLabelLayersRunFromPaleGreenToYellowUnderTheFace)
{
    const struct {
        PixelPoint offset;
        Rgb colour;
    } expected[] = {
        { { 9, 9 }, { 195, 253, 178 } },
        { { 8, 8 }, { 202, 253, 158 } },
        { { 7, 7 }, { 208, 253, 138 } },
        { { 6, 6 }, { 215, 253, 118 } },
        { { 5, 5 }, { 222, 254, 99 } },
        { { 4, 4 }, { 228, 254, 79 } },
        { { 3, 3 }, { 235, 254, 59 } },
        { { 2, 2 }, { 241, 254, 39 } },
        { { 1, 1 }, { 248, 254, 19 } },
        { { 0, 0 }, { 255, 255, 0 } },
    };
    // An offset face shows that the layer positions are relative to the face.
    const PixelPoint face { 3, 4 };
    const Extrusion extrusion = extrusionOf(windowExtrusion(), face);
    ASSERT_EQ(extrusion.layers.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const PixelPoint at { face.x + expected[i].offset.x, face.y + expected[i].offset.y };
        EXPECT_EQ(extrusion.layers[i].at, at) << "layer " << i + 1;
        EXPECT_EQ(extrusion.layers[i].colour, expected[i].colour) << "layer " << i + 1;
    }
    EXPECT_EQ(extrusion.face, face);
}

// Where the first and the last layer lie, and where the face ends up, for each
// orientation at depth 10 from a face placed at the origin.
TEST(ExtrudeEffects, OrientationPutsTheBlockOnTheSideItNames)
{
    // Each layer lies one step from the previous one. The walk starts depth pixels back on every
    // axis the step goes down, so the tenth layer lands where the face is drawn.
    const struct {
        TExtrudeOrientation orientation;
        PixelPoint step;
        PixelPoint firstLayer;
        PixelPoint face;
    } cases[] = {
        { TExtrudeOrientation::eoTopLeft, { 1, 1 }, { 1, 1 }, { 10, 10 } },
        { TExtrudeOrientation::eoTopRight, { -1, 1 }, { 9, 1 }, { 0, 10 } },
        { TExtrudeOrientation::eoBottomLeft, { 1, -1 }, { 1, 9 }, { 10, 0 } },
        { TExtrudeOrientation::eoBottomRight, { -1, -1 }, { 9, 9 }, { 0, 0 } },
        { TExtrudeOrientation::eoTop, { 0, 1 }, { 0, 1 }, { 0, 10 } },
        { TExtrudeOrientation::eoRight, { -1, 0 }, { 9, 0 }, { 0, 0 } },
        { TExtrudeOrientation::eoLeft, { 1, 0 }, { 1, 0 }, { 10, 0 } },
        { TExtrudeOrientation::eoBottom, { 0, -1 }, { 0, 9 }, { 0, 0 } },
    };
    for (const auto& c : cases) {
        ExtrudeEffects effects = windowExtrusion();
        effects.orientation = c.orientation;
        EXPECT_EQ(extrudeStep(c.orientation), c.step);
        const Extrusion extrusion = extrusionOf(effects, { 0, 0 });
        ASSERT_EQ(extrusion.layers.size(), 10u);
        EXPECT_EQ(extrusion.layers.front().at, c.firstLayer) << static_cast<int>(c.orientation);
        EXPECT_EQ(extrusion.layers.back().at, c.face) << static_cast<int>(c.orientation);
        EXPECT_EQ(extrusion.face, c.face) << static_cast<int>(c.orientation);
    }
}

TEST(ExtrudeEffects, OddDepthAndNoExtrusion)
{
    ExtrudeEffects effects = windowExtrusion();
    effects.depth = 3;
    const Extrusion odd = extrusionOf(effects, { 0, 0 });
    ASSERT_EQ(odd.layers.size(), 3u);
    // 3 div 2 = 1, twice: the block starts two pixels out, so the face, drawn
    // where the last layer was, ends up one pixel up and left.
    EXPECT_EQ(odd.layers[0].at, (PixelPoint { 1, 1 }));
    EXPECT_EQ(odd.layers[2].at, (PixelPoint { -1, -1 }));
    // The last layer always takes the near colour itself.
    EXPECT_EQ(odd.layers[2].colour, effects.nearColor);
    EXPECT_EQ(odd.face, (PixelPoint { -1, -1 }));

    // With extrusion off there are no layers and the face stays where it was passed.
    effects.enabled = false;
    const Extrusion none = extrusionOf(effects, { 5, 6 });
    EXPECT_TRUE(none.layers.empty());
    EXPECT_EQ(none.face, (PixelPoint { 5, 6 }));
}

} // namespace
} // namespace dravik
