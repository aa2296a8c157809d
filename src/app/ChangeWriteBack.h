#pragma once

#include "app/ErrorDisplay.h"
#include "app/YesNoQuestion.h"

#include <optional>
#include <string>

class CodePageText;

namespace dravik {
class ClientDataSet;
} // namespace dravik

// The result set's write-back as the window shows it: every post and delete
// applies all pending changes at once; a change the server did not take, or
// an apply that failed as a whole, is shown with its reason (every change
// stays pending), and pending changes are dropped only when the user says so.
class ChangeWriteBack {
public:
    ChangeWriteBack(dravik::ClientDataSet& results, const CodePageText& text, ErrorDisplay showWarning,
        YesNoQuestion ask);
    ChangeWriteBack(const ChangeWriteBack&) = delete;
    ChangeWriteBack& operator=(const ChangeWriteBack&) = delete;

    // Applies the pending changes with a maximum of 0 errors; shows a change
    // that failed, or the error that failed the whole apply (opening the
    // connection, starting or ending the transaction), the changes pending.
    void apply();

    // True when no change is pending, or when the user agrees to drop them.
    bool mayDiscardChanges() const;

private:
    dravik::ClientDataSet& results_;
    const CodePageText& text_;
    ErrorDisplay showWarning_;
    YesNoQuestion ask_;
    std::optional<std::string> failure_; // of the apply running
};
