#include "app/TFormMain.h"

#include "connection/CatalogQueries.h"
#include "app/CodePageText.h"
#include "app/KeyDownFilter.h"
#include "app/MemoEditor.h"
#include "app/TableNode.h"
#include "platform/TextRules.h"

#include <QComboBox>
#include <QTreeWidget>

void TFormMain::wireCatalogHandlers()
{
    connect(TreeView1, &QTreeWidget::itemClicked, this, guarded(&TFormMain::TreeView1Click));
    KeyDownFilter::install(TreeView1, guarded(&TFormMain::TreeView1KeyDown));
    // Only a label the user edited reorders the tree; adding nodes never does.
    connect(
        TreeView1, &QTreeWidget::itemChanged, this, [](QTreeWidgetItem* node) { sortWithSiblings(node); });
}

void TFormMain::SQLCon_LocAfterConnect()
{
    TreeView1->clear();
    const std::vector<std::string> relations = dravik::readRelationNames(IBQ_System);
    const QIcon picture = sameWhenSelected(ImageList1[0]);
    auto* root = new TableNode(QStringLiteral("DORevuv"), picture);
    for (const std::string& relation : relations)
        root->addChild(new TableNode(fromCodePage(relation), picture));
    TreeView1->addTopLevelItem(root);
}

void TFormMain::TreeView1Click()
{
    QTreeWidgetItem* node = selectedNode();
    if (!SQLCon_Loc.isOpen() || !node || !node->parent())
        return;
    const std::string relation = inCodePage(node->text(0));
    CurrentTableName = dravik::trimText(relation);
    memo_->text().setText(dravik::selectAllStatement(relation) + "\r\n");
    memo_->show(MemoEditor::Caret::End);
    dravik::openWholeRelation(IBQ_Table, relation);
    showColumns(dravik::readColumnNames(IBQ_Field, relation));
}

void TFormMain::showColumns(const std::vector<std::string>& columns)
{
    ComboField->clear();
    ComboField->addItems(toQStrings(codePage_, columns));
    ComboField->setCurrentIndex(-1);
    ComboField->clearEditText();
}

// The key-down event comes before the tree moves its selection. The action is
// queued behind the key so that it describes the node the key moves to, the
// one shown selected, rather than the node the key moved away from.
void TFormMain::TreeView1KeyDown(int key)
{
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        QMetaObject::invokeMethod(this, guarded(&TFormMain::TreeView1Click), Qt::QueuedConnection);
}
