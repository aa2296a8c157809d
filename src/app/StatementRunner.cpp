/*
 * run takes the model's text and first line, asks the unheld-character check, then hands off to
 * runStatement. runStatement closes the result set and the query, sets the new text, and either
 * opens the result set or executes through BackgroundLoad. A cancelled load ends silently; any
 * other exception goes to the failure display.
 */
#include "app/StatementRunner.h"

#include "app/BackgroundLoad.h"
#include "app/CodePageText.h"
#include "app/LoadProgress.h"
#include "app/StatementEditorPane.h"
#include "app/UnheldCharacterCheck.h"
#include "connection/SqlQuery.h"
#include "workbench/ClientDataSet.h"

#include <QPlainTextEdit>
#include <QWidget>

StatementRunner::StatementRunner(QWidget& window, StatementEditorPane& editor, dravik::SqlQuery& query,
    dravik::ClientDataSet& results, BackgroundLoad& background, const CodePageText& text,
    const UnheldCharacterCheck& unheld, FailureDisplay showFailure)
    : QObject(&window)
    , editor_(editor)
    , query_(query)
    , results_(results)
    , background_(background)
    , text_(text)
    , unheld_(unheld)
    , showFailure_(std::move(showFailure))
{
}

void StatementRunner::run()
{
    try {
        const dravik::MemoText& memo = editor_.text();
        // An empty model skips the check and the run. The check reads the editor's visible text,
        // while the statement comes from the model.
        if (!memo.text().empty() && unheld_.mayGoOut(editor_.Memo1->toPlainText(), UnheldUse::Statement))
            runStatement(memo.text(), memo.line(0));
    } catch (const ELoadCancelled&) {
    } catch (const std::exception& error) {
        // The exception text is converted through the code page before it is shown.
        showFailure_(QStringLiteral("Script Fail.!"), text_.toQString(error.what()));
    }
}

// Only capital letters count, anywhere in the line's first 4096 bytes, even
// inside a word or a quoted text.
void StatementRunner::runStatement(const std::string& statement, const std::string& firstLine)
{
    // Both are closed before setText, so the query never changes its text while open.
    results_.close();
    query_.close();
    query_.setText(statement);
    // Example: a first line "select * from T" holds no "SELECT", so it goes to execSql instead of
    // opening the result set.
    if (firstLine.find("SELECT") != std::string::npos)
        results_.open();
    else
        background_.execute([this] { query_.execSql(); });
}
