/*
 * Gives each style its name, its default hint and whether it repeats, from one table read by the
 * style's ordinal, so the table's order has to match the enum's.
 */
#include "widgets/NavButtonStyle.h"

namespace dravik {

namespace {

struct StyleTexts {
    const char* name;
    const char* hint; // %d: the rows of a page move
};

// By ordinal.
constexpr StyleTexts kStyles[] = {
    { "First", "Move to first record" },
    { "Prior", "Move to prior record" },
    { "Next", "Move to next record" },
    { "Last", "Move to last record" },
    { "Insert", "Insert new record" },
    { "Delete", "Delete current record" },
    { "Edit", "Edit current record" },
    { "Post", "Post changes of current record" },
    { "Cancel", "Cancel changes made to current record" },
    { "Refresh", "Refresh the contents of the dataset" },
    { "PriorPage", "Move backward %d records" },
    { "NextPage", "Move forward %d records" },
    { "SaveBookmark", "Bookmark current record" },
    { "RestoreBookmark", "Go back to saved bookmark" },
    // Styles of dialogs and a free button, which the window does not use.
    { "FilterDialog", "" },
    { "RecordViewDialog", "" },
    { "LocateDialog", "" },
    { "SearchDialog", "" },
    { "Custom", "" },
};

const StyleTexts& textsOf(TNavButtonStyle style)
{
    return kStyles[static_cast<int>(style)];
}

} // namespace

std::string styleName(TNavButtonStyle style)
{
    return textsOf(style).name;
}

// Only the four single moves and the two page moves repeat; every edit, bookmark, dialog and
// custom style falls to false.
bool repeatsWhileHeld(TNavButtonStyle style)
{
    switch (style) {
    case TNavButtonStyle::nbsFirst:
    case TNavButtonStyle::nbsPrior:
    case TNavButtonStyle::nbsNext:
    case TNavButtonStyle::nbsLast:
    case TNavButtonStyle::nbsPriorPage:
    case TNavButtonStyle::nbsNextPage:
        return true;
    default:
        return false;
    }
}

std::string defaultHint(TNavButtonStyle style, int moveBy)
{
    // Only the first "%d" is replaced, and the number is written as given, sign included: NextPage
    // with moveBy 10 gives "Move forward 10 records", and with -10 it gives "Move forward -10
    // records". Hints without a mark, the empty dialog ones among them, come back unchanged.
    std::string hint = textsOf(style).hint;
    if (const auto mark = hint.find("%d"); mark != std::string::npos)
        hint.replace(mark, 2, std::to_string(moveBy));
    return hint;
}

} // namespace dravik
