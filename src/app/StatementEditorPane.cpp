/*
 * Creates the editor widget first, then the MemoEditor bound to it, then the pop-up menu and two
 * text-file dialogs. Text goes through memo_: statements, loaded files and clearing change the
 * model and then show it with the caret placed. Saving writes the model after the unheld-character
 * check on the editor's text.
 */
#include "app/StatementEditorPane.h"

#include "app/Fonts.h"
#include "app/NamedControls.h"
#include "app/UnheldCharacterCheck.h"
#include "workbench/StatementFile.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

StatementEditorPane::StatementEditorPane(QWidget& parent, QWidget& window, const CodePageText& text,
    const UnheldCharacterCheck& unheld, FileQuestion askFileName)
    : QObject(&window)
    , Memo1(makeEditor(parent))
    , text_(text)
    , unheld_(unheld)
    , askFileName_(std::move(askFileName))
    , memo_(*Memo1, text)
{
    buildMenu(window);
}

QPlainTextEdit* StatementEditorPane::makeEditor(QWidget& parent)
{
    auto* editor = makeNamed<QPlainTextEdit>(&parent, "Memo1");
    editor->setFont(big5Font());
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus instead of inserting a tab, so the editor fits the window's tab order.
    editor->setTabChangesFocus(true);
    return editor;
}

void StatementEditorPane::buildMenu(QWidget& window)
{
    PopupMenu1 = makePopupMenu(&window, "PopupMenu1");
    Saveas1 = addNamedItem(PopupMenu1, "Saveas1", QStringLiteral("Save As"));
    LoadFrom1 = addNamedItem(PopupMenu1, "LoadFrom1", QStringLiteral("Load From"));
    Clear1 = addNamedItem(PopupMenu1, "Clear1", QStringLiteral("Clear"));
    // A plain text edit gets its mouse events on its viewport, so the right-click is caught there.
    popUpOnRightClick(Memo1, PopupMenu1, Memo1->viewport());

    // Uses the "caption|patterns" form makeFileDialog expects; both dialogs share it.
    const QString textFiles = QStringLiteral("文字檔[*Txt]|*.txt");
    SaveDialog1 = makeFileDialog(&window, "SaveDialog1", QFileDialog::AcceptSave, textFiles);
    OpenDialog2 = makeFileDialog(&window, "OpenDialog2", QFileDialog::AcceptOpen, textFiles);
}

void StatementEditorPane::showStatement(const std::string& statement)
{
    memo_.text().setText(statement);
    memo_.show(MemoEditor::Caret::End);
}

void StatementEditorPane::replaceByStatementAbout(
    const std::optional<std::string>& nodeText, std::string (*statement)(std::string_view nodeText))
{
    // When statement() throws, showStatement is never reached, so the editor keeps its text and no
    // error shows.
    try {
        if (nodeText)
            showStatement(statement(*nodeText));
    } catch (const std::exception&) {
    }
}

void StatementEditorPane::saveAs()
{
    const QString name = askFileName_(*SaveDialog1);
    // An empty name means the dialog was cancelled. The check runs on the visible text, and
    // nothing is saved when it refuses.
    if (!name.isEmpty() && unheld_.mayGoOut(Memo1->toPlainText(), UnheldUse::StatementFile))
        dravik::saveStatementFile(fileSystemName(name), memo_.text());
}

void StatementEditorPane::loadFrom()
{
    const QString name = askFileName_(*OpenDialog2);
    if (name.isEmpty())
        return;
    dravik::loadStatementFile(fileSystemName(name), memo_.text());
    // The loaded text shows from its start, while a shown statement puts the caret at its end.
    memo_.show(MemoEditor::Caret::Start);
}

void StatementEditorPane::clear()
{
    memo_.text().clear();
    memo_.show(MemoEditor::Caret::Start);
}
