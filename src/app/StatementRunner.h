#pragma once

#include "app/ErrorDisplay.h"

#include <QObject>
#include <string>

class BackgroundLoad;
class CodePageText;
class QWidget;
class StatementEditorPane;
class UnheldCharacterCheck;

namespace dravik {
class ClientDataSet;
class SqlQuery;
} // namespace dravik

// "ExecSQL": runs the editor's statement on the window's statement object. A
// statement whose first line holds "SELECT" opens the result set, whose
// provider copies every row; any other is executed and committed. Both run on
// the load thread (BackgroundLoad). A failure shows "Script Fail.!" with its
// own text as the detail; a load or statement the user cancels shows nothing. A statement the code page
// cannot hold whole runs only when the user agrees.
class StatementRunner : public QObject {
    Q_OBJECT
public:
    StatementRunner(QWidget& window, StatementEditorPane& editor, dravik::SqlQuery& query,
        dravik::ClientDataSet& results, BackgroundLoad& background, const CodePageText& text,
        const UnheldCharacterCheck& unheld, FailureDisplay showFailure);

    // An empty editor does nothing.
    void run();

private:
    void runStatement(const std::string& statement, const std::string& firstLine);

    StatementEditorPane& editor_;
    dravik::SqlQuery& query_;
    dravik::ClientDataSet& results_;
    BackgroundLoad& background_;
    const CodePageText& text_;
    const UnheldCharacterCheck& unheld_;
    FailureDisplay showFailure_;
};
