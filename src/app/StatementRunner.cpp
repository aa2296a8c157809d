#include "app/StatementRunner.h"

#include "app/CodePageText.h"
#include "app/LoadProgress.h"
#include "app/StatementEditorPane.h"
#include "app/UnheldCharacterCheck.h"
#include "connection/SqlConnection.h"
#include "connection/SqlQuery.h"
#include "workbench/ClientDataSet.h"

#include <QPlainTextEdit>
#include <QWidget>

StatementRunner::StatementRunner(QWidget& window, StatementEditorPane& editor, dravik::SqlQuery& query,
    dravik::ClientDataSet& results, const CodePageText& text, const UnheldCharacterCheck& unheld,
    FailureDisplay showFailure, std::chrono::milliseconds progressDelay)
    : QObject(&window)
    , window_(window)
    , editor_(editor)
    , query_(query)
    , results_(results)
    , text_(text)
    , unheld_(unheld)
    , showFailure_(std::move(showFailure))
    , progressDelay_(progressDelay)
{
}

void StatementRunner::run()
{
    try {
        const dravik::MemoText& memo = editor_.text();
        if (!memo.text().empty() && unheld_.mayGoOut(editor_.Memo1->toPlainText(), UnheldUse::Statement))
            runStatement(memo.text(), memo.line(0));
    } catch (const ELoadCancelled&) {
    } catch (const std::exception& error) {
        showFailure_(QStringLiteral("Script Fail.!"), text_.toQString(error.what()));
    }
}

// Only capital letters count, anywhere in the line's first 4096 bytes, even
// inside a word or a quoted text.
void StatementRunner::runStatement(const std::string& statement, const std::string& firstLine)
{
    results_.close();
    query_.close();
    query_.setText(statement);
    if (firstLine.find("SELECT") != std::string::npos)
        openResults();
    else
        query_.execSql();
}

void StatementRunner::openResults()
{
    // Connected here, not on the load's thread: connecting refills the tree.
    dravik::SqlConnection& connection = query_.connection();
    connection.open();
    LoadProgress progress(window_, progressDelay_, [&connection] { connection.cancelOperation(); });
    // A refresh later loads without a display, on this thread.
    struct Detach {
        dravik::ClientDataSet& results;
        ~Detach()
        {
            results.setLoadProgress({});
            results.setLoadRunner({});
        }
    } detach { results_ };
    results_.setLoadProgress([&progress](std::uint32_t rows) { progress.report(rows); });
    results_.setLoadRunner([&progress](const std::function<void()>& load) { progress.run(load); });
    results_.open();
}
