#pragma once

#include "widgets/NavDataSet.h"
#include "widgets/NavEnableRule.h"

#include <functional>
#include <optional>
#include <vector>

namespace dravik {

// What the navigator bar knows and does, apart from drawing and the mouse:
// its buttons' enabled states, the action of a click by style, and the saved
// bookmarks, one per result set, dropped when it closes.
class RecordNavigation {
public:
    // The buttons' styles in Index order; all start disabled.
    explicit RecordNavigation(std::vector<TNavButtonStyle> buttons);
    RecordNavigation(const RecordNavigation&) = delete;
    RecordNavigation& operator=(const RecordNavigation&) = delete;

    // Not owned; null leaves every button disabled. Evaluates the buttons.
    void setDataSet(NavDataSet* dataSet);
    NavDataSet* dataSet() const { return dataSet_; }
    // Rows moved by the page buttons; the sign does not matter.
    void setMoveBy(int rows) { moveBy_ = rows; }
    int moveBy() const { return moveBy_; }
    // Asked before Delete; Delete goes ahead when it answers true. Empty:
    // no question.
    void setDeleteQuestion(std::function<bool()> ask) { askDelete_ = std::move(ask); }
    // Told after the buttons were evaluated again.
    void setButtonsChanged(std::function<void()> changed) { buttonsChanged_ = std::move(changed); }

    // The bar's own enabled state: every button takes it, and an enabled bar
    // evaluates them.
    void setEnabled(bool enabled);

    std::size_t buttonCount() const { return buttons_.size(); }
    TNavButtonStyle style(std::size_t index) const { return buttons_[index]; }
    bool buttonEnabled(std::size_t index) const { return enabled_[index]; }
    bool enabled(TNavButtonStyle style) const;

    void UpdateAllButtons(TUpdateCause cause);

    // From the data link.
    void activeChanged();
    void editingChanged();
    void dataChanged();

    // The action of a button of the style. Errors of the result set pass on;
    // only a failed move to the saved bookmark is swallowed.
    void click(TNavButtonStyle style);

    // The saved bookmark of the result set, if one is still valid. Saving
    // replaces it by one of the current row.
    std::optional<Bookmark> FindSavedBookmark(NavDataSet* dataSet, bool save);
    void DropSavedBookmarks(NavDataSet* dataSet);

private:
    struct TNavBookmark {
        NavDataSet* dataSet;
        std::optional<Bookmark> bookmark;
    };

    NavFlags flags();
    void act(NavDataSet& data, TNavButtonStyle style);
    void deleteRecord(NavDataSet& data);
    void restoreBookmark(NavDataSet& data);

    std::vector<TNavButtonStyle> buttons_;
    std::vector<bool> enabled_;
    NavDataSet* dataSet_ = nullptr;
    int moveBy_ = 10;
    bool barEnabled_ = true;
    std::function<bool()> askDelete_;
    std::function<void()> buttonsChanged_;
    std::vector<TNavBookmark> SavedBookmarks;
};

} // namespace dravik
