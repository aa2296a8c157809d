/*
 * Wires the condition bar and the editor's popup menus to handlers, each wrapped by `guarded`. The
 * ADD button appends a condition built from the conjunction, field, operator and value, all
 * converted into the code page, to the editor's text. Popup items replace the text with a
 * statement about the selected tree node. Other items save the text, load it, or clear it. Each
 * change to the text ends with `memo_->show`, which places the caret.
 */
#include "app/TFormMain.h"

#include "workbench/ConditionBuilder.h"
#include "platform/Error.h"
#include "app/ImageButton.h"
#include "app/MemoEditor.h"
#include "app/RadioGroup.h"
#include "workbench/StatementFile.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

void TFormMain::wireEditorHandlers()
{
    connect(SpeedButton4, &ImageButton::clicked, this, guarded(&TFormMain::SpeedButton4Click));
    // Typing and picking from the list both change the edit text.
    connect(ComboEqual, &QComboBox::editTextChanged, this, guarded(&TFormMain::ComboEqualChange));
    connect(N1001, &QAction::triggered, this, guarded(&TFormMain::N1001Click));
    connect(Delete1, &QAction::triggered, this, guarded(&TFormMain::Delete1Click));
    connect(Saveas1, &QAction::triggered, this, guarded(&TFormMain::Saveas1Click));
    connect(LoadFrom1, &QAction::triggered, this, guarded(&TFormMain::LoadFrom1Click));
    connect(Clear1, &QAction::triggered, this, guarded(&TFormMain::Clear1Click));
}

void TFormMain::SpeedButton4Click()
{
    // Only index 1 means OR, so no selection at all (-1) counts as AND.
    const auto conjunction
        = RadioGroup1->itemIndex() == 1 ? dravik::Conjunction::Or : dravik::Conjunction::And;
    if (!dravik::addCondition(memo_->text(), conjunction, inCodePage(ComboField->currentText()),
            inCodePage(ComboEqual->currentText()), inCodePage(Edit2->text()))) {
        setup_.showMessage(fromCodePage(dravik::incompleteConditionMessage(codePage_)));
        // After the message the handler stops, and the caret is not moved.
        throw dravik::SilentAbort();
    }
    memo_->show(MemoEditor::Caret::End);
}

void TFormMain::ComboEqualChange()
{
    // Each change to the operator text runs here, including every keystroke typed into
    // `ComboEqual`, and rewrites the value field.
    Edit2->setText(fromCodePage(dravik::valueAfterOperatorChange(inCodePage(Edit2->text()))));
}

QTreeWidgetItem* TFormMain::selectedNode() const
{
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    // With several nodes selected the first wins; with none the result is null.
    return selected.isEmpty() ? nullptr : selected.front();
}

// A statement about the selected node replaces the editor's text; without a
// node, or when the editor refuses the text, nothing happens and nothing shows.
void TFormMain::replaceByNodeStatement(std::string (*statement)(std::string_view nodeText))
{
    try {
        if (QTreeWidgetItem* node = selectedNode()) {
            // The node's first column is converted into the code page before it is passed to the
            // statement builder.
            memo_->text().setText(statement(inCodePage(node->text(0))));
            memo_->show(MemoEditor::Caret::End);
        }
    } catch (const std::exception&) {
    }
}

void TFormMain::N1001Click()
{
    replaceByNodeStatement(&dravik::firstRowsStatement);
}

void TFormMain::Delete1Click()
{
    replaceByNodeStatement(&dravik::deleteAllStatement);
}

void TFormMain::Saveas1Click()
{
    const QString name = setup_.askFileName(*SaveDialog1);
    // An empty name means the dialog was cancelled, and nothing is saved.
    if (!name.isEmpty())
        dravik::saveStatementFile(fileName(name), memo_->text());
}

void TFormMain::LoadFrom1Click()
{
    const QString name = setup_.askFileName(*OpenDialog2);
    if (name.isEmpty())
        return;
    // The file goes into the editor's text, which is then shown from its start.
    dravik::loadStatementFile(fileName(name), memo_->text());
    memo_->show(MemoEditor::Caret::Start);
}

void TFormMain::Clear1Click()
{
    memo_->text().clear();
    memo_->show(MemoEditor::Caret::Start);
}
