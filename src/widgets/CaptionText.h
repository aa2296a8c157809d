#pragma once

#include "widgets/ExtrudeEffects.h"
#include "widgets/PixelGeometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace dravik {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TVAlignment { vaTop, vaVCenter, vaBottom };

// How a caption is laid out and drawn.
struct CaptionTextOptions {
    TAlignment alignment = TAlignment::taLeftJustify;
    TVAlignment vAlignment = TVAlignment::vaTop;
    int lineSpacing = 5; // pixels between lines
    ExtrudeEffects extrude;
};

// The caption's lines, split at each CR LF.
std::vector<std::string> captionLines(std::string_view caption);

// A line as it measures with accelerator marks: "&&" counts as one "&", a
// single "&" vanishes.
std::string withoutAccelerators(std::string_view line);

// The lines' block: the widest line + 1 by the lines' heights with the spacing
// between consecutive lines.
PixelSize textBlockSize(const std::vector<PixelSize>& lineSizes, int lineSpacing);

// Where each line begins below the block's top.
std::vector<int> lineTops(const std::vector<PixelSize>& lineSizes, int lineSpacing);

// The block with its effects: the depth added in both directions, whatever the
// orientation.
PixelSize extentOf(PixelSize block, const CaptionTextOptions& options);

// The bounds of a label fitted to its extent: top stays, left stays (right for
// right-justified text).
PixelRect fittedBounds(PixelRect bounds, PixelSize extent, TAlignment alignment);

// The drawing area within the client rectangle: it takes the extent's size on
// the sides the alignment names, the extent clamped to the client rectangle.
PixelRect drawingArea(PixelRect client, PixelSize extent, const CaptionTextOptions& options);

// Where the face is drawn before the extrusion moves it: the block centred in
// the area with half the depth taken off, never left of or above the area.
PixelPoint faceOrigin(PixelRect area, PixelSize block, const CaptionTextOptions& options);

} // namespace dravik
