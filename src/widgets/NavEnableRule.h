#pragma once

#include "widgets/NavButtonStyle.h"

#include <optional>

namespace dravik {

// Why the buttons are evaluated again.
enum class TUpdateCause { usDataChanged, usEditingChanged, usActiveChanged, usOther };

// What the rule reads of the bar and its result set.
struct NavFlags {
    bool hasDataSet = false;
    bool ready = false; // the result set is open and the bar enabled
    bool bof = true;
    bool eof = true;
    bool canModify = false;
    bool editing = false;
    bool validBookmarkSaved = false; // for this result set
};

// Whether a button of the style is enabled; none when it keeps its state
// (Restore, while only the editing state changed).
std::optional<bool> navButtonEnabled(TNavButtonStyle style, TUpdateCause cause, const NavFlags& flags);

} // namespace dravik
