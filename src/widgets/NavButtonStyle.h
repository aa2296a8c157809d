#pragma once

#include <string>

namespace dravik {

// What a navigator button does; the ordinal finds its glyph.
enum class TNavButtonStyle {
    nbsFirst,
    nbsPrior,
    nbsNext,
    nbsLast,
    nbsInsert,
    nbsDelete,
    nbsEdit,
    nbsPost,
    nbsCancel,
    nbsRefresh,
    nbsPriorPage,
    nbsNextPage,
    nbsSaveBookmark,
    nbsRestoreBookmark,
    nbsFilterDialog,
    nbsRecordViewDialog,
    nbsLocateDialog,
    nbsSearchDialog,
    nbsCustom,
};

// The fourteen buttons of a bar in Index order: moves, edits, bookmarks.
inline constexpr TNavButtonStyle kNavButtons[] = { TNavButtonStyle::nbsFirst, TNavButtonStyle::nbsPriorPage,
    TNavButtonStyle::nbsPrior, TNavButtonStyle::nbsNext, TNavButtonStyle::nbsNextPage,
    TNavButtonStyle::nbsLast, TNavButtonStyle::nbsInsert, TNavButtonStyle::nbsDelete,
    TNavButtonStyle::nbsEdit, TNavButtonStyle::nbsPost, TNavButtonStyle::nbsCancel,
    TNavButtonStyle::nbsRefresh, TNavButtonStyle::nbsSaveBookmark, TNavButtonStyle::nbsRestoreBookmark };

// The style's name without "nbs": "First", "PriorPage", ...
std::string styleName(TNavButtonStyle style);

// Whether holding the button down repeats its action: the six moves.
bool repeatsWhileHeld(TNavButtonStyle style);

// The default hint of a style, the page moves naming moveBy rows.
std::string defaultHint(TNavButtonStyle style, int moveBy);

// Asked before a record is deleted.
inline constexpr const char* kConfirmDeleteMessage = "Delete record?";

} // namespace dravik
