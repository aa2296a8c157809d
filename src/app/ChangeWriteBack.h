#pragma once

#include "app/ErrorDisplay.h"
#include "app/YesNoQuestion.h"

#include <functional>
#include <optional>
#include <string>

class CodePageText;

namespace dravik {
class ClientDataSet;
} // namespace dravik

// The result set's write-back as the window shows it: every post and delete
// applies all pending changes at once; a change the server did not take, or
// an apply that failed as a whole, is shown with its reason (every change
// stays pending), and changes not on the server are dropped only when the
// user says so.
class ChangeWriteBack {
public:
    // Whether text typed into an open cell editor has not reached its row yet.
    using TypedInput = std::function<bool()>;

    ChangeWriteBack(dravik::ClientDataSet& results, const CodePageText& text, ErrorDisplay showWarning,
        YesNoQuestion ask, TypedInput typedInput);
    ChangeWriteBack(const ChangeWriteBack&) = delete;
    ChangeWriteBack& operator=(const ChangeWriteBack&) = delete;

    // Applies the pending changes with a maximum of 0 errors; shows a change
    // that failed, or the error that failed the whole apply (opening the
    // connection, starting or ending the transaction), the changes pending.
    // After the latter it throws SilentAbort: whoever posted or deleted stops
    // (a move does not happen, Print saves nothing).
    void apply();

    // True when nothing is unwritten, or when the user agrees to drop it: the
    // pending changes and an edit in progress that holds a change.
    bool mayDiscardChanges() const;

private:
    std::size_t unwrittenChanges() const;

    dravik::ClientDataSet& results_;
    const CodePageText& text_;
    ErrorDisplay showWarning_;
    YesNoQuestion ask_;
    TypedInput typedInput_;
    std::optional<std::string> failure_; // of the apply running
};
