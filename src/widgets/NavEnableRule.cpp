/*
 * Decides one button's enabled state from a snapshot of the bar and its result set; the rule reads
 * nothing but the style, the cause and the flags.
 */
#include "widgets/NavEnableRule.h"

namespace dravik {

std::optional<bool> navButtonEnabled(TNavButtonStyle style, TUpdateCause cause, const NavFlags& flags)
{
    if (!flags.hasDataSet)
        return false;
    // Checked before any other flag, so Restore keeps its state through an edit starting or
    // ending.
    if (style == TNavButtonStyle::nbsRestoreBookmark && cause == TUpdateCause::usEditingChanged)
        return std::nullopt;
    const bool ready = flags.ready;
    switch (style) {
    case TNavButtonStyle::nbsFirst:
    case TNavButtonStyle::nbsPrior:
    case TNavButtonStyle::nbsPriorPage:
        return ready && !flags.bof;
    case TNavButtonStyle::nbsNext:
    case TNavButtonStyle::nbsLast:
    case TNavButtonStyle::nbsNextPage:
        return ready && !flags.eof;
    case TNavButtonStyle::nbsInsert:
    case TNavButtonStyle::nbsRefresh:
        return ready && flags.canModify;
    case TNavButtonStyle::nbsDelete:
        // An empty set is at both ends at once, so Delete is off there while Insert can stay on.
        return ready && flags.canModify && !(flags.bof && flags.eof);
    case TNavButtonStyle::nbsEdit:
        return ready && flags.canModify && !flags.editing;
    case TNavButtonStyle::nbsPost:
    case TNavButtonStyle::nbsCancel:
        return ready && flags.canModify && flags.editing;
    case TNavButtonStyle::nbsSaveBookmark:
        return ready;
    case TNavButtonStyle::nbsRestoreBookmark:
        return ready && flags.validBookmarkSaved;
    default:
        return false;
    }
}

} // namespace dravik
