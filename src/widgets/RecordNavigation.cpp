/*
 * Keeps one enabled flag per button beside the styles, filled by UpdateAllButtons from the enable
 * rule and a NavFlags snapshot of the result set. A change of data set, of bar state or of saved
 * bookmarks, and each call from the data link, evaluates them again and then tells
 * buttonsChanged_. Clicks map a style to the result set's call, and saved bookmarks live in a list
 * of set and bookmark pairs.
 */
#include "widgets/RecordNavigation.h"

#include <algorithm>
#include <cstdlib>

namespace dravik {

RecordNavigation::RecordNavigation(std::vector<TNavButtonStyle> buttons)
    : buttons_(std::move(buttons))
    , enabled_(buttons_.size(), false)
{
}

void RecordNavigation::setDataSet(NavDataSet* dataSet)
{
    // The link to a result set the bar no longer follows goes, and its bookmarks with it.
    if (dataSet_ && dataSet_ != dataSet)
        DropSavedBookmarks(dataSet_);
    // Setting the same set again keeps its bookmarks; either way the buttons are evaluated for the
    // set now held.
    dataSet_ = dataSet;
    UpdateAllButtons(TUpdateCause::usOther);
}

void RecordNavigation::setEnabled(bool enabled)
{
    barEnabled_ = enabled;
    // The fill only stands for a disabled bar; an enabled one is evaluated again at once.
    std::fill(enabled_.begin(), enabled_.end(), enabled);
    if (enabled)
        UpdateAllButtons(TUpdateCause::usOther);
    else if (buttonsChanged_)
        buttonsChanged_();
}

bool RecordNavigation::enabled(TNavButtonStyle style) const
{
    const auto found = std::find(buttons_.begin(), buttons_.end(), style);
    // The first button of that style answers, and a style not on the bar counts as disabled.
    return found != buttons_.end() && enabled_[static_cast<std::size_t>(found - buttons_.begin())];
}

NavFlags RecordNavigation::flags()
{
    NavFlags flags;
    flags.hasDataSet = dataSet_ != nullptr;
    if (!dataSet_)
        return flags;
    flags.ready = dataSet_->active() && barEnabled_;
    flags.bof = dataSet_->bof();
    flags.eof = dataSet_->eof();
    flags.canModify = dataSet_->canModify();
    flags.editing = dataSet_->editing();
    // Asked without saving, so reading the flags neither changes the list nor enters
    // UpdateAllButtons again.
    flags.validBookmarkSaved = FindSavedBookmark(dataSet_, false).has_value();
    return flags;
}

void RecordNavigation::UpdateAllButtons(TUpdateCause cause)
{
    const NavFlags now = flags();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // No value keeps the button's last state.
        if (const auto enabled = navButtonEnabled(buttons_[i], cause, now))
            enabled_[i] = *enabled;
    }
    if (buttonsChanged_)
        buttonsChanged_();
}

void RecordNavigation::activeChanged()
{
    // A closed set's bookmarks go before the evaluation, so Restore turns off with the rest.
    if (dataSet_ && !dataSet_->active())
        DropSavedBookmarks(dataSet_);
    UpdateAllButtons(TUpdateCause::usActiveChanged);
}

void RecordNavigation::editingChanged()
{
    UpdateAllButtons(TUpdateCause::usEditingChanged);
}

void RecordNavigation::dataChanged()
{
    UpdateAllButtons(TUpdateCause::usDataChanged);
}

void RecordNavigation::click(TNavButtonStyle style)
{
    if (dataSet_)
        act(*dataSet_, style);
}

void RecordNavigation::act(NavDataSet& data, TNavButtonStyle style)
{
    // With moveBy_ at -10, PriorPage moves by -10 and NextPage by 10.
    const int page = std::abs(moveBy_);
    switch (style) {
    case TNavButtonStyle::nbsFirst:
        return data.first();
    case TNavButtonStyle::nbsPrior:
        return data.prior();
    case TNavButtonStyle::nbsNext:
        return data.next();
    case TNavButtonStyle::nbsLast:
        return data.last();
    case TNavButtonStyle::nbsPriorPage:
        return data.moveBy(-page);
    case TNavButtonStyle::nbsNextPage:
        return data.moveBy(page);
    case TNavButtonStyle::nbsInsert:
        return data.insert();
    case TNavButtonStyle::nbsDelete:
        return deleteRecord(data);
    case TNavButtonStyle::nbsEdit:
        return data.edit();
    case TNavButtonStyle::nbsPost:
        return data.post();
    case TNavButtonStyle::nbsCancel:
        return data.cancel();
    case TNavButtonStyle::nbsRefresh:
        return data.refresh();
    case TNavButtonStyle::nbsSaveBookmark:
        FindSavedBookmark(&data, true);
        return;
    case TNavButtonStyle::nbsRestoreBookmark:
        return restoreBookmark(data);
    // Dialog and custom styles do nothing.
    default:
        return;
    }
}

void RecordNavigation::deleteRecord(NavDataSet& data)
{
    if (askDelete_ && !askDelete_())
        return;
    data.deleteRow();
}

// A move that fails, also by the post that finishes an edit first, is not
// reported: the result set's bookmarks are forgotten instead.
void RecordNavigation::restoreBookmark(NavDataSet& data)
{
    const std::optional<Bookmark> saved = FindSavedBookmark(&data, false);
    if (!saved)
        return;
    try {
        data.gotoBookmark(*saved);
    } catch (...) {
        DropSavedBookmarks(&data);
    }
}

std::optional<Bookmark> RecordNavigation::FindSavedBookmark(NavDataSet* dataSet, bool save)
{
    if (!dataSet)
        return std::nullopt;
    // The walk runs from the newest entry back. Saving replaces that entry's bookmark with the
    // current row's, and only a valid bookmark is returned.
    for (std::size_t i = SavedBookmarks.size(); i-- > 0;) {
        if (SavedBookmarks[i].dataSet != dataSet)
            continue;
        if (save) {
            SavedBookmarks[i].bookmark = dataSet->bookmark();
            UpdateAllButtons(TUpdateCause::usOther);
        }
        const std::optional<Bookmark>& bookmark = SavedBookmarks[i].bookmark;
        if (bookmark && dataSet->bookmarkValid(*bookmark))
            return bookmark;
    }
    // With no valid saved bookmark, saving appends an entry, and its bookmark comes back
    // unchecked, or none if the row offers none.
    if (!save)
        return std::nullopt;
    SavedBookmarks.push_back({ dataSet, dataSet->bookmark() });
    UpdateAllButtons(TUpdateCause::usOther);
    return SavedBookmarks.back().bookmark;
}

void RecordNavigation::DropSavedBookmarks(NavDataSet* dataSet)
{
    // Removes every entry of the set, not just the newest.
    std::erase_if(SavedBookmarks, [dataSet](const TNavBookmark& entry) { return entry.dataSet == dataSet; });
}

} // namespace dravik
