/*
 * Lays out a multi-line caption. The text is split at CR LF, and accelerator marks are stripped
 * before measuring. Line sizes from the caller give the block size and each line's top, and
 * extentOf adds the extrusion depth. drawingArea then sizes the area within the client rectangle
 * by the alignment, and faceOrigin centres the block in it.
 */
#include "widgets/CaptionText.h"

#include <algorithm>

namespace dravik {

std::vector<std::string> captionLines(std::string_view caption)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = caption.find("\r\n", start);
        // When no CR LF remains, end is npos and end - start is a huge count that substr clamps to
        // the rest, so "a\r\n" gives {"a", ""} and "" gives {""}.
        lines.emplace_back(caption.substr(start, end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 2;
    }
}

std::string withoutAccelerators(std::string_view line)
{
    std::string shown;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // An "&" skips to the next character and keeps it, so "&&" keeps one "&" and "&File" gives
        // "File"; an "&" at the very end is dropped.
        if (line[i] == '&' && ++i == line.size())
            break;
        shown += line[i];
    }
    return shown;
}

PixelSize textBlockSize(const std::vector<PixelSize>& lineSizes, int lineSpacing)
{
    PixelSize block;
    for (const PixelSize& line : lineSizes) {
        block.width = std::max(block.width, line.width);
        block.height += line.height;
    }
    // The extra pixel is added even with no lines, giving a block 1 wide and 0 high.
    block.width += 1;
    if (!lineSizes.empty())
        block.height += lineSpacing * static_cast<int>(lineSizes.size() - 1);
    return block;
}

std::vector<int> lineTops(const std::vector<PixelSize>& lineSizes, int lineSpacing)
{
    std::vector<int> tops;
    int top = 0;
    for (const PixelSize& line : lineSizes) {
        tops.push_back(top);
        // Each top sums the heights and spacings above it: heights 10 and 12 with spacing 5 give
        // tops 0 and 15.
        top += line.height + lineSpacing;
    }
    return tops;
}

PixelSize extentOf(PixelSize block, const CaptionTextOptions& options)
{
    // Depth counts only when extrusion is on; then a 40 by 20 block with depth 10 becomes 50 by
    // 30.
    const int depth = options.extrude.enabled ? options.extrude.depth : 0;
    return { block.width + depth, block.height + depth };
}

PixelRect fittedBounds(PixelRect bounds, PixelSize extent, TAlignment alignment)
{
    // Only right-justified labels move, so that their right edge stays put; left and centred
    // labels keep their left edge.
    const int left = alignment == TAlignment::taRightJustify ? bounds.right() - extent.width : bounds.left;
    return { left, bounds.top, extent.width, extent.height };
}

PixelRect drawingArea(PixelRect client, PixelSize extent, const CaptionTextOptions& options)
{
    // Clamping keeps the area inside the client rectangle; centred alignment leaves the full
    // client width or height.
    const PixelSize size { std::min(extent.width, client.width), std::min(extent.height, client.height) };
    PixelRect area = client;
    if (options.alignment == TAlignment::taLeftJustify) {
        area.width = size.width;
    } else if (options.alignment == TAlignment::taRightJustify) {
        area.left = client.right() - size.width;
        area.width = size.width;
    }
    if (options.vAlignment == TVAlignment::vaTop) {
        area.height = size.height;
    } else if (options.vAlignment == TVAlignment::vaBottom) {
        area.top = client.bottom() - size.height;
        area.height = size.height;
    }
    return area;
}

PixelPoint faceOrigin(PixelRect area, PixelSize block, const CaptionTextOptions& options)
{
    const int halfDepth = options.extrude.enabled ? options.extrude.depth / 2 : 0;
    // Integer halving centres the block: area left 0 and width 100, block 41, depth 10 gives 0 +
    // 50 - 5 - 20 = 25; a block wider than the area goes negative, and the max clamps it to the
    // area's edge.
    const int x = area.left + area.width / 2 - halfDepth - block.width / 2;
    const int y = area.top + area.height / 2 - halfDepth - block.height / 2;
    return { std::max(x, area.left), std::max(y, area.top) };
}

} // namespace dravik
