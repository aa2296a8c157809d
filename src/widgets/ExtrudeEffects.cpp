/*
 * Turns extrusion settings into drawable layers. Each orientation gives a unit step, and layer
 * colours blend from the far colour to the near one through engineRound. extrusionOf walks from
 * the block's far end one pixel per layer toward the face. It records each layer's place and
 * colour, then where the face goes.
 */
#include "widgets/ExtrudeEffects.h"

#include <cmath>
#include <cstdlib>

namespace dravik {

Rgb rgbOfColorRef(std::uint32_t colorRef)
{
    // The low byte is red, the next green, the third blue, and the top byte is ignored: 0x00123456
    // gives red 0x56, green 0x34, blue 0x12.
    return { static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
        static_cast<int>((colorRef >> 16) & 0xFF) };
}

PixelPoint extrudeStep(TExtrudeOrientation orientation)
{
    switch (orientation) {
    case TExtrudeOrientation::eoTopLeft:
        return { 1, 1 };
    case TExtrudeOrientation::eoTopRight:
        return { -1, 1 };
    case TExtrudeOrientation::eoBottomLeft:
        return { 1, -1 };
    case TExtrudeOrientation::eoBottomRight:
        return { -1, -1 };
    case TExtrudeOrientation::eoTop:
        return { 0, 1 };
    case TExtrudeOrientation::eoRight:
        return { -1, 0 };
    case TExtrudeOrientation::eoLeft:
        return { 1, 0 };
    case TExtrudeOrientation::eoBottom:
        return { 0, -1 };
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

int engineRound(double value)
{
    // std::nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(value - 0.4999));
}

namespace {

int channel(int nearValue, int farValue, int layer, int depth)
{
    // Linear blend from the far value at layer 0 to the near value at layer depth: far 0, near
    // 255, depth 10, layer 3 gives engineRound(76.5) = 76; extrusionOf calls it only with depth
    // above 0.
    return engineRound(farValue + (nearValue - farValue) * static_cast<double>(layer) / depth);
}

} // namespace

Rgb layerColour(const ExtrudeEffects& effects, int layer)
{
    const Rgb& n = effects.nearColor;
    const Rgb& f = effects.farColor;
    return { channel(n.red, f.red, layer, effects.depth), channel(n.green, f.green, layer, effects.depth),
        channel(n.blue, f.blue, layer, effects.depth) };
}

Extrusion extrusionOf(const ExtrudeEffects& effects, PixelPoint faceAt)
{
    Extrusion result { {}, faceAt };
    // A depth of zero or less also leaves no layers and the face at faceAt.
    if (!effects.enabled || effects.depth <= 0)
        return result;
    const PixelPoint step = extrudeStep(effects.orientation);
    // Half the depth goes along each axis the step moves on: depth 10 with step (-1,-1) starts at
    // faceAt + (10,10), and the ten layers end back on faceAt.
    const int halfX = effects.depth * std::abs(step.x) / 2;
    const int halfY = effects.depth * std::abs(step.y) / 2;
    // To the far end of the block; its own colour is never drawn, the first layer is one step in.
    PixelPoint at { faceAt.x + halfX - step.x * halfX, faceAt.y + halfY - step.y * halfY };
    for (int layer = 1; layer <= effects.depth; ++layer) {
        at = { at.x + step.x, at.y + step.y };
        result.layers.push_back({ at, layerColour(effects, layer) });
    }
    // The face takes the last layer's place, covering the layer in the near colour.
    result.face = at;
    return result;
}

} // namespace dravik
