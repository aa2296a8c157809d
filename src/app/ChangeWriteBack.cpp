#include "app/ChangeWriteBack.h"

#include "app/CodePageText.h"
#include "platform/Error.h"
#include "workbench/ClientDataSet.h"
#include "workbench/WriteBackFailure.h"

#include <utility>

ChangeWriteBack::ChangeWriteBack(
    dravik::ClientDataSet& results, const CodePageText& text, ErrorDisplay showWarning, YesNoQuestion ask)
    : results_(results)
    , text_(text)
    , showWarning_(std::move(showWarning))
    , ask_(std::move(ask))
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
    try {
        results_.apply(0);
    } catch (const dravik::Error& error) {
        failure_ = dravik::writeBackErrorText(error.what(), results_.changeCount());
    }
    if (const std::optional<std::string> failure = std::exchange(failure_, std::nullopt))
        showWarning_(text_.toQString(*failure));
}

bool ChangeWriteBack::mayDiscardChanges() const
{
    const std::size_t pending = results_.changeCount();
    return pending == 0 || ask_(text_.toQString(dravik::discardChangesQuestion(pending)));
}
