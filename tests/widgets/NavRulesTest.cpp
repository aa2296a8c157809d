/*
 * Checks the navigator bar's pure rules: the default hints and repeat behaviour of each button
 * style, and when each button is enabled. It also covers the frame and glyph placement of a button
 * and the choice of glyph image. The last tests cover how buttons flow into rows and the
 * character-grid glyph art with its embossed disabled form.
 */
#include "widgets/NavButtonLayout.h"
#include "widgets/NavButtonLook.h"
#include "widgets/NavButtonStyle.h"
#include "widgets/NavEnableRule.h"
#include "widgets/NavGlyphArt.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace dravik {
namespace {

using S = TNavButtonStyle;

// The page moves name the page size passed in; the other hints do not depend on it.
TEST(NavButtonStyle, DefaultHintsNameThePageSize)
{
    const std::pair<S, const char*> hints[] = {
        { S::nbsFirst, "Move to first record" },
        { S::nbsPriorPage, "Move backward 10 records" },
        { S::nbsPrior, "Move to prior record" },
        { S::nbsNext, "Move to next record" },
        { S::nbsNextPage, "Move forward 10 records" },
        { S::nbsLast, "Move to last record" },
        { S::nbsInsert, "Insert new record" },
        { S::nbsDelete, "Delete current record" },
        { S::nbsEdit, "Edit current record" },
        { S::nbsPost, "Post changes of current record" },
        { S::nbsCancel, "Cancel changes made to current record" },
        { S::nbsRefresh, "Refresh the contents of the dataset" },
        { S::nbsSaveBookmark, "Bookmark current record" },
        { S::nbsRestoreBookmark, "Go back to saved bookmark" },
    };
    for (const auto& [style, hint] : hints)
        EXPECT_EQ(defaultHint(style, 10), hint) << styleName(style);
    EXPECT_EQ(defaultHint(S::nbsNextPage, 25), "Move forward 25 records");
    // The name is the style without its "nbs" prefix.
    EXPECT_EQ(styleName(S::nbsRestoreBookmark), "RestoreBookmark");
}

TEST(NavButtonStyle, OnlyTheSixMovesRepeat)
{
    int repeating = 0;
    // Walks every ordinal from 0 to nbsCustom, so exactly six styles in the whole enum may repeat.
    for (int ordinal = 0; ordinal <= static_cast<int>(S::nbsCustom); ++ordinal)
        repeating += repeatsWhileHeld(static_cast<S>(ordinal)) ? 1 : 0;
    EXPECT_EQ(repeating, 6);
    for (S style : { S::nbsFirst, S::nbsPrior, S::nbsNext, S::nbsLast, S::nbsPriorPage, S::nbsNextPage })
        EXPECT_TRUE(repeatsWhileHeld(style)) << styleName(style);
}

// One flag at a time turned against an open, modifiable result set in the
// middle of its rows, browsing, with a valid bookmark.
TEST(NavEnableRule, EachStyleFollowsItsFlags)
{
    // By the cases below, the flags are, in order: data set, ready, BOF, EOF, modifiable, editing,
    // bookmark valid.
    const NavFlags middle { true, true, false, false, true, false, true };
    const struct {
        const char* change;
        NavFlags flags;
        const char* enabled; // the window's fourteen buttons in Index order
    } cases[] = {
        { "none", middle, "111111 111001 11" },
        { "no data set", { false, true, false, false, true, false, true }, "000000 000000 00" },
        { "not ready", { true, false, false, false, true, false, true }, "000000 000000 00" },
        { "BOF", { true, true, true, false, true, false, true }, "000111 111001 11" },
        { "EOF", { true, true, false, true, true, false, true }, "111000 111001 11" },
        { "empty", { true, true, true, true, true, false, true }, "000000 101001 11" },
        { "read-only", { true, true, false, false, false, false, true }, "111111 000000 11" },
        { "editing", { true, true, false, false, true, true, true }, "111111 110111 11" },
        { "no bookmark", { true, true, false, false, true, false, false }, "111111 111001 10" },
    };
    for (const auto& c : cases) {
        std::string enabled;
        for (std::size_t i = 0; i < std::size(kNavButtons); ++i) {
            // Spaces after the sixth and the twelfth button split the string into groups of six,
            // six and two.
            if (i == 6 || i == 12)
                enabled += ' ';
            // For a data change every style gets a value, so the optional is read without a check.
            enabled += *navButtonEnabled(kNavButtons[i], TUpdateCause::usDataChanged, c.flags) ? '1' : '0';
        }
        EXPECT_EQ(enabled, c.enabled) << c.change;
    }
}

TEST(NavEnableRule, EditingChangeLeavesOnlyRestoreAsItWas)
{
    const NavFlags flags { true, true, false, false, true, true, false };
    for (S style : kNavButtons) {
        const auto enabled = navButtonEnabled(style, TUpdateCause::usEditingChanged, flags);
        // An editing change gives every style a value except RestoreBookmark, which gets none and
        // stays as it was.
        EXPECT_EQ(enabled.has_value(), style != S::nbsRestoreBookmark) << styleName(style);
    }
    for (TUpdateCause cause :
        { TUpdateCause::usDataChanged, TUpdateCause::usActiveChanged, TUpdateCause::usOther })
        EXPECT_EQ(navButtonEnabled(S::nbsRestoreBookmark, cause, flags), false);
    // Even on an editing change, having no data set turns RestoreBookmark off.
    EXPECT_EQ(navButtonEnabled(S::nbsRestoreBookmark, TUpdateCause::usEditingChanged, NavFlags {}), false)
        << "without a data set every button is off";
}

TEST(NavButtonLook, FrameOnlyUnderThePointerOfAnEnabledButton)
{
    // With the first two flags set the frame is raised, and the third flag makes it sunken. If
    // either of the first two is off there is no frame.
    EXPECT_EQ(navButtonFrame(true, true, false), NavFrame::raised);
    EXPECT_EQ(navButtonFrame(true, true, true), NavFrame::sunken);
    EXPECT_EQ(navButtonFrame(true, false, false), NavFrame::none);
    EXPECT_EQ(navButtonFrame(false, true, false), NavFrame::none);
    EXPECT_EQ(navButtonFrame(false, true, true), NavFrame::none);
}

TEST(NavButtonLook, GlyphSitsAtFourFourAndShiftsOneWhenPressed)
{
    EXPECT_EQ(glyphOrigin({ 25, 25 }, kGlyphSize, false), (PixelPoint { 4, 4 }));
    EXPECT_EQ(glyphOrigin({ 25, 25 }, kGlyphSize, true), (PixelPoint { 5, 5 }));
    // An even spare room: the rectangle's width is even and no shift right.
    EXPECT_EQ(glyphOrigin({ 24, 26 }, kGlyphSize, false), (PixelPoint { 3, 5 }));
}

TEST(NavButtonLook, GlyphImagesComeInPairsByStyleOrdinal)
{
    // Each style ordinal owns two images: the enabled one at twice the ordinal and the other one
    // next to it. PriorPage's 20 and RestoreBookmark's 27 follow from this.
    EXPECT_EQ(glyphImage(S::nbsFirst, true), 0);
    EXPECT_EQ(glyphImage(S::nbsFirst, false), 1);
    EXPECT_EQ(glyphImage(S::nbsPriorPage, true), 20);
    EXPECT_EQ(glyphImage(S::nbsRestoreBookmark, false), 27);
}

TEST(NavButtonLayout, OneRowOfFourteenMakesTheBar350By25)
{
    // With no margin, fourteen 25-pixel buttons fill 350 exactly, so all of them stay in one row.
    const std::vector<NavButtonPlace> buttons(14, NavButtonPlace { { 25, 25 } });
    const NavLayout layout = layoutNavButtons(buttons, 350, 0);
    ASSERT_EQ(layout.buttons.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(layout.buttons[i], (PixelRect { static_cast<int>(i) * 25, 0, 25, 25 })) << i;
    EXPECT_EQ(layout.bar, (PixelSize { 350, 25 }));
}

TEST(NavButtonLayout, ButtonsPastTheRightEdgeOrBreakingTheLineStartARowBelow)
{
    std::vector<NavButtonPlace> buttons(5, NavButtonPlace { { 25, 25 } });
    buttons[1].size.height = 30;
    buttons[4].lineBreak = true;
    // With a margin of 1 and a width of 70: each row is as tall as its tallest button, so the
    // second row starts at 1 + 30 = 31. Button 4's line break starts a third row at 31 + 25 = 56.
    // The bar reaches 51 to the right and 56 + 25 = 81 down.
    const NavLayout layout = layoutNavButtons(buttons, 70, 1);
    EXPECT_EQ(layout.buttons[0], (PixelRect { 1, 1, 25, 25 }));
    EXPECT_EQ(layout.buttons[1], (PixelRect { 26, 1, 25, 30 }));
    EXPECT_EQ(layout.buttons[2], (PixelRect { 1, 31, 25, 25 })); // 51 + 25 would pass 70 - 1
    EXPECT_EQ(layout.buttons[3], (PixelRect { 26, 31, 25, 25 }));
    EXPECT_EQ(layout.buttons[4], (PixelRect { 1, 56, 25, 25 }));
    EXPECT_EQ(layout.bar, (PixelSize { 51, 81 }));
}

TEST(NavGlyphArt, EveryGlyphOfTheBarHasInkOnAnOliveBottomLeft)
{
    // Every glyph has 18-character rows, more than eight cells that are not '.', and a '.' at the
    // bottom-left. The set's size shows that no two buttons share a glyph.
    std::set<GlyphArt> distinct;
    for (S style : kNavButtons) {
        const GlyphArt art = navGlyphArt(style);
        EXPECT_EQ(art[17][0], '.') << styleName(style);
        int ink = 0;
        for (const std::string& row : art) {
            EXPECT_EQ(row.size(), 18u);
            ink += static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; }));
        }
        EXPECT_GT(ink, 8) << styleName(style);
        distinct.insert(art);
    }
    EXPECT_EQ(distinct.size(), std::size(kNavButtons));
}

TEST(NavGlyphArt, DisabledGlyphIsTheOutlineInGreyOverWhiteOnePixelDownRight)
{
    // Marks are planted on nbsCustom's art to see where their grey and white copies go.
    GlyphArt art = navGlyphArt(S::nbsCustom);
    art[3][3] = '#';
    art[3][4] = 'r';
    art[17][17] = 'b';
    const GlyphArt disabled = embossed(art);
    // Each inked cell turns 'g' in place, whatever its colour.
    EXPECT_EQ(disabled[3].substr(2, 4), ".gg.");
    // The white copies of (3,3) and (3,4) land one down and one right, at (4,4) and (4,5).
    EXPECT_EQ(disabled[4].substr(2, 5), "..ww.");
    EXPECT_EQ(disabled[17][17], 'g'); // its white would fall outside
    // A cell that was '.' stays '.'.
    EXPECT_EQ(disabled[17][0], '.');
}

} // namespace
} // namespace dravik
