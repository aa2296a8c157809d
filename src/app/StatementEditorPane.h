#pragma once

#include "app/FileQuestion.h"
#include "app/MemoEditor.h"

#include <QObject>
#include <optional>
#include <string>
#include <string_view>

class CodePageText;
class QAction;
class QFileDialog;
class QMenu;
class QPlainTextEdit;
class QWidget;
class UnheldCharacterCheck;

// The statement editor: its text (bytes in the code page, CR LF breaks), its
// pop-up menu and the statement files it saves and loads.
class StatementEditorPane : public QObject {
    Q_OBJECT
public:
    // Builds the editor into `parent`, its menu and dialogs under `window`.
    StatementEditorPane(QWidget& parent, QWidget& window, const CodePageText& text,
        const UnheldCharacterCheck& unheld, FileQuestion askFileName);

    QPlainTextEdit* Memo1 = nullptr; // statement editor
    QMenu* PopupMenu1 = nullptr; // the editor's pop-up menu
    QAction* Saveas1 = nullptr; // save the statement to a file
    QAction* LoadFrom1 = nullptr; // load the statement from a file
    QAction* Clear1 = nullptr; // empty the editor
    QFileDialog* SaveDialog1 = nullptr; // statement file to save
    QFileDialog* OpenDialog2 = nullptr; // statement file to load

    // The text model, read again from the editor after the user changed it.
    dravik::MemoText& text() { return memo_.text(); }
    // Shows the model's text after a change through text().
    void show(MemoEditor::Caret caret) { memo_.show(caret); }
    // Appends a line, the text before it left as typed.
    void appendLine(const QString& line) { memo_.appendLine(line); }

    // The statement replaces the text, the caret at its end.
    void showStatement(const std::string& statement);
    // A statement about a catalog node replaces the text; without a node, or
    // when the editor refuses the text, nothing happens and nothing shows.
    void replaceByStatementAbout(
        const std::optional<std::string>& nodeText, std::string (*statement)(std::string_view nodeText));

    // A text the code page cannot hold whole is saved only when the user agrees.
    void saveAs();
    void loadFrom();
    void clear();

private:
    static QPlainTextEdit* makeEditor(QWidget& parent);
    void buildMenu(QWidget& window);

    const CodePageText& text_;
    const UnheldCharacterCheck& unheld_;
    FileQuestion askFileName_;
    MemoEditor memo_;
};
