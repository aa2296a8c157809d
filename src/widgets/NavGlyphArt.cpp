/*
 * Draws the navigator's glyphs as 18 x 18 character grids in the header's legend. Each starts from
 * a blank olive grid that small painters ink, and navGlyphArt picks a combination for each style;
 * the two bookmark glyphs are given row by row. embossed turns any enabled grid into its disabled
 * look.
 */
#include "widgets/NavGlyphArt.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace dravik {

namespace {

constexpr int kSide = 18;
constexpr char kBackground = '.';

GlyphArt blank()
{
    GlyphArt art;
    art.fill(std::string(kSide, kBackground));
    return art;
}

// Pixels outside the grid are dropped silently, so a shape may run over the edge.
void plot(GlyphArt& art, int x, int y, char ink = '#')
{
    if (x >= 0 && x < kSide && y >= 0 && y < kSide)
        art[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = ink;
}

void fillRect(GlyphArt& art, int left, int top, int width, int height, char ink = '#')
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            plot(art, x, y, ink);
}

// Nine rows high around row 8, five columns wide, the point at apexX.
void pointingLeft(GlyphArt& art, int apexX)
{
    // Row 8+d starts abs(d) columns right of the point and ends at apexX+4: with apexX 8, row 8
    // spans x 8 to 12, and rows 4 and 12 only x 12.
    for (int d = -4; d <= 4; ++d)
        fillRect(art, apexX + std::abs(d), 8 + d, 5 - std::abs(d), 1);
}

void pointingRight(GlyphArt& art, int apexX)
{
    // The mirror image: each row starts at apexX-4 and ends abs(d) short of apexX.
    for (int d = -4; d <= 4; ++d)
        fillRect(art, apexX - 4, 8 + d, 5 - std::abs(d), 1);
}

// A stroke two pixels thick, through the points given.
void stroke(GlyphArt& art, std::initializer_list<std::pair<int, int>> points)
{
    for (const auto& [x, y] : points) {
        plot(art, x, y);
        plot(art, x, y + 1);
    }
}

// A ring around (8.5, 9.5) open from twelve to about two o'clock, with the
// arrow head at its top pointing right: the clockwise arrow.
void clockwiseArrow(GlyphArt& art)
{
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double dx = x - 8.5;
            const double dy = y - 9.5;
            const double radius = std::hypot(dx, dy);
            // The gap is the upper-right part where the rise exceeds half the run. At (12,6), dx
            // is 3.5 and dy is -3.5, so the test holds and that pixel stays background.
            const bool gap = dx > 0 && dy < 0 && -dy > dx * 0.5;
            if (radius >= 3.5 && radius <= 5.5 && !gap)
                plot(art, x, y);
        }
    }
    // Six rows from row 2, all starting at x 8 and widening to three pixels in rows 4 and 5: a
    // head pointing right at the top of the ring.
    const int headWidths[] = { 1, 2, 3, 3, 2, 1 };
    for (int row = 0; row < 6; ++row)
        fillRect(art, 8, 2 + row, headWidths[row], 1);
}

GlyphArt fromRows(std::initializer_list<const char*> rows)
{
    // Rows not given keep the background; each given string replaces its row whole.
    GlyphArt art = blank();
    std::size_t y = 0;
    for (const char* row : rows)
        art[y++] = row;
    return art;
}

GlyphArt saveBookmark()
{
    return fromRows({
        "..................",
        "..........rr......",
        "...#######rr##....",
        "...#bbbbbbrrb#....",
        "...#bbbbbbrrb#....",
        "...#bbbbbbrrb#....",
        "...#bbbbbbrrb#....",
        "...#bbbbbbrrb#....",
        "...#bbbbbr.rb#....",
        "...#bbbbbbbbb#....",
        "...#bbbbbbbbb#....",
        "...#bbbbbbbbb#....",
        "...#bbbbbbbbb#....",
        "...#bbbbbbbbb#....",
        "...#########w#....",
        "....#wwwwwwww#....",
        ".....#########....",
        "..................",
    });
}

GlyphArt restoreBookmark()
{
    return fromRows({
        "..........rr......",
        "....######rr#.....",
        "....#.....rr#.....",
        "....#.....rr#.....",
        "....#....r..#.....",
        "....#.......#.....",
        "....#.......#.....",
        "....#########.....",
        "..................",
        "..................",
        "..................",
        "..##......#.......",
        ".#.......###......",
        ".#.#.###..#..###..",
        ".#.#.#.#..#..#.#..",
        "..##.###..##.###..",
        "..................",
        "..................",
    });
}

} // namespace

GlyphArt navGlyphArt(TNavButtonStyle style)
{
    GlyphArt art = blank();
    switch (style) {
    case TNavButtonStyle::nbsFirst:
        // A bar at x 5 and 6 before a left triangle whose back is x 12.
        fillRect(art, 5, 4, 2, 9);
        pointingLeft(art, 8);
        break;
    case TNavButtonStyle::nbsPriorPage:
        pointingLeft(art, 4);
        pointingLeft(art, 9);
        break;
    case TNavButtonStyle::nbsPrior:
        pointingLeft(art, 7);
        break;
    case TNavButtonStyle::nbsNext:
        pointingRight(art, 10);
        break;
    case TNavButtonStyle::nbsNextPage:
        pointingRight(art, 8);
        pointingRight(art, 13);
        break;
    case TNavButtonStyle::nbsLast:
        pointingRight(art, 9);
        fillRect(art, 11, 4, 2, 9);
        break;
    case TNavButtonStyle::nbsInsert:
        // A ten-pixel bar two rows high, crossed by one two columns wide, makes a plus; Delete
        // draws the bar alone.
        fillRect(art, 4, 8, 10, 2);
        fillRect(art, 8, 4, 2, 10);
        break;
    case TNavButtonStyle::nbsDelete:
        fillRect(art, 4, 8, 10, 2);
        break;
    case TNavButtonStyle::nbsEdit:
        // Row 6+r is 2+2r wide and centred on x 8.5, so the shape grows from two pixels at row 6
        // to twelve at row 11.
        for (int row = 0; row < 6; ++row)
            fillRect(art, 8 - row, 6 + row, 2 + 2 * row, 1);
        break;
    case TNavButtonStyle::nbsPost:
        stroke(art,
            { { 4, 9 }, { 5, 10 }, { 6, 11 }, { 7, 12 }, { 8, 11 }, { 9, 10 }, { 10, 9 }, { 11, 8 },
                { 12, 7 }, { 13, 6 } });
        break;
    case TNavButtonStyle::nbsCancel:
        // Two diagonals of two-pixel steps start from (5,5) and (11,5) and meet at row 8, forming
        // a cross.
        for (int i = 0; i < 8; ++i) {
            fillRect(art, 5 + i, 5 + i, 2, 1);
            fillRect(art, 11 - i, 5 + i, 2, 1);
        }
        break;
    case TNavButtonStyle::nbsRefresh:
        clockwiseArrow(art);
        break;
    case TNavButtonStyle::nbsSaveBookmark:
        return saveBookmark();
    case TNavButtonStyle::nbsRestoreBookmark:
        return restoreBookmark();
    default:
        break;
    }
    return art;
}

GlyphArt embossed(const GlyphArt& art)
{
    GlyphArt result = blank();
    // White goes first, one pixel right and down. The grey pass over the original shape covers it
    // except along the lower and right edges, and the glyph's own colours are lost.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (art[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != kBackground)
                plot(result, x + 1, y + 1, 'w');
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (art[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != kBackground)
                plot(result, x, y, 'g');
    return result;
}

} // namespace dravik
