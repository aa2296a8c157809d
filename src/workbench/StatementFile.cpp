#include "workbench/StatementFile.h"

#include "platform/ReplacingFile.h"
#include "platform/TextFile.h"

namespace dravik {

void saveStatementFile(const std::string& path, const MemoText& memo)
{
    replaceFile(path, memo.text(), existingModeOr(path, kDocumentFileMode));
}

void loadStatementFile(const std::string& path, MemoText& memo)
{
    // Line breaks only grow when made CR LF, so one byte past the capacity is
    // enough to know the text will not fit.
    memo.setText(readTextUntilNul(path, memo.capacity() + 1));
}

} // namespace dravik
