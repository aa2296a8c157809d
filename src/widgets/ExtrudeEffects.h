#pragma once

#include "widgets/PixelGeometry.h"

#include <cstdint>
#include <vector>

namespace dravik {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Rgb&) const = default;
};

// A colour given as 0x00BBGGRR.
Rgb rgbOfColorRef(std::uint32_t colorRef);

// Where the extruded block lies relative to the face.
enum class TExtrudeOrientation {
    eoTopLeft,
    eoTopRight,
    eoBottomLeft,
    eoBottomRight,
    eoTop,
    eoRight,
    eoLeft,
    eoBottom
};

// The unit step from the far end of the block towards the face.
PixelPoint extrudeStep(TExtrudeOrientation orientation);

struct ExtrudeEffects {
    bool enabled = false;
    int depth = 10; // layers, one pixel apart
    TExtrudeOrientation orientation = TExtrudeOrientation::eoBottomRight;
    Rgb nearColor; // next to the face
    Rgb farColor; // at the far end, never drawn itself
};

// A real number made a pixel or a colour channel: x - 0.4999 rounded to the
// nearest integer, halves to even.
int engineRound(double value);

// The colour of layer 1 (farthest) to depth (under the face).
Rgb layerColour(const ExtrudeEffects& effects, int layer);

struct ExtrudeLayer {
    PixelPoint at;
    Rgb colour;
};

// The layers in drawing order, from the far end to the face, and where the face
// is drawn after them. faceAt is the face's place before the extrusion; without
// extrusion the face stays there.
struct Extrusion {
    std::vector<ExtrudeLayer> layers;
    PixelPoint face;
};
Extrusion extrusionOf(const ExtrudeEffects& effects, PixelPoint faceAt);

} // namespace dravik
