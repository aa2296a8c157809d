/*
 * Builds the texts shown when a write-back fails. failedChange names the change from the error's
 * kind and row position, and failureText joins that with the message and the number of pending
 * changes.
 */
#include "workbench/WriteBackFailure.h"

#include "workbench/DisplayText.h"

namespace dravik {

namespace {

// A deleted row is no longer shown: it is named by its first few values.
std::string deletedRowValues(const ReconcileError& error)
{
    constexpr std::size_t kShown = 3;
    const std::vector<FieldDef>& fields = error.delta->fields();
    std::string values;
    std::size_t shown = 0;
    // Skips BLOB fields and stops after three values, so a row ID, BLOB, NAME, CODE is named as ID
    // = …, NAME = …, CODE = ….
    for (std::size_t f = 0; f < fields.size() && shown < kShown; ++f) {
        if (isBlobType(fields[f].type))
            continue;
        const RecordView& record = error.record().values;
        values += (shown++ ? ", " : "") + fields[f].name + " = "
            + (record.isNull(f) ? std::string("null") : displayText(fields[f], record, f));
    }
    return values;
}

std::string failedChange(const ReconcileError& error)
{
    // position is zero-based: position 4 shows as row 5, and a missing position as "a row".
    const std::string row = error.position ? "row " + std::to_string(*error.position + 1) : "a row";
    switch (error.kind) {
    case UpdateStatus::usInserted:
        return "The new " + row;
    case UpdateStatus::usDeleted:
        return "The deletion of the row " + deletedRowValues(error);
    default:
        return "The change to " + row;
    }
}

std::string withLineFeeds(const std::string& text)
{
    std::string result;
    // Drops a CR only when an LF follows it, so CRLF becomes LF and a lone CR stays.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    return result;
}

std::string failureText(const std::string& what, const std::string& message, std::size_t pendingChanges)
{
    // Exactly one change reads in the singular; zero or many read as All N changes.
    const std::string pending = pendingChanges == 1
        ? "The change stays pending"
        : "All " + std::to_string(pendingChanges) + " changes stay pending";
    return what + " could not be written to the server:\n" + withLineFeeds(message) + "\n\n" + pending
        + " and will be sent again with the next post or delete.";
}

} // namespace

std::string writeBackFailureText(const ReconcileError& error, std::size_t pendingChanges)
{
    return failureText(failedChange(error), error.message, pendingChanges);
}

std::string writeBackErrorText(const std::string& message, std::size_t pendingChanges)
{
    return failureText(pendingChanges == 1 ? "The change" : "The changes", message, pendingChanges);
}

std::string discardChangesQuestion(std::size_t pendingChanges)
{
    return std::to_string(pendingChanges) + " changes have not been written to the server. Discard them?";
}

} // namespace dravik
