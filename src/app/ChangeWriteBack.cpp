#include "app/ChangeWriteBack.h"

#include "app/CodePageText.h"
#include "packet/RowStatus.h"
#include "platform/Error.h"
#include "workbench/ClientDataSet.h"
#include "workbench/WriteBackFailure.h"

#include <utility>

ChangeWriteBack::ChangeWriteBack(dravik::ClientDataSet& results, const CodePageText& text,
    ErrorDisplay showWarning, YesNoQuestion ask, TypedInput typedInput)
    : results_(results)
    , text_(text)
    , showWarning_(std::move(showWarning))
    , ask_(std::move(ask))
    , typedInput_(std::move(typedInput))
{
    // The failed change's values are readable only while it is reported. With
    // a maximum of 0 errors nothing is merged, so the count is the one after.
    results_.setOnReconcileError([this](const dravik::ReconcileError& error) {
        if (!failure_)
            failure_ = dravik::writeBackFailureText(error, results_.changeCount());
    });
}

void ChangeWriteBack::apply()
{
    failure_.reset();
    bool failedAsAWhole = false;
    try {
        results_.apply(0);
    } catch (const dravik::Error& error) {
        failure_ = dravik::writeBackErrorText(error.what(), results_.changeCount());
        failedAsAWhole = true;
    }
    if (const std::optional<std::string> failure = std::exchange(failure_, std::nullopt))
        showWarning_(text_.toQString(*failure));
    if (failedAsAWhole)
        throw dravik::SilentAbort();
}

bool ChangeWriteBack::mayDiscardChanges() const
{
    const std::size_t unwritten = unwrittenChanges();
    return unwritten == 0 || ask_(text_.toQString(dravik::discardChangesQuestion(unwritten)));
}

// The row being edited counts once something was put or typed into it,
// unless it is one of the pending rows already.
std::size_t ChangeWriteBack::unwrittenChanges() const
{
    const std::size_t pending = results_.changeCount();
    if (!results_.editing() || !(results_.modified() || (typedInput_ && typedInput_())))
        return pending;
    const bool rowPending = results_.state() == dravik::ClientDataSet::State::edit
        && (results_.store()->status(results_.rowOrder()[results_.currentIndex()])
            & (dravik::rowstatus::kModified | dravik::rowstatus::kInserted));
    return pending > 0 && rowPending ? pending : pending + 1;
}
