/*
 * Builds the table tree into the given widget and connects it to the editor and the condition bar.
 * showTables reads the relation names through the system query and must come after a connect.
 * openSelectedTable reads the clicked table's rows and columns through the table and field
 * queries. Names cross between the tree's QStrings and code-page bytes only through CodePageText.
 */
#include "app/CatalogPane.h"

#include "app/ButtonPictures.h"
#include "app/CodePageText.h"
#include "app/ConditionBar.h"
#include "app/NamedControls.h"
#include "app/StatementEditorPane.h"
#include "app/TableNode.h"
#include "connection/CatalogQueries.h"
#include "connection/SqlConnection.h"
#include "connection/SqlIdentifier.h"
#include "platform/TextRules.h"

#include <QTreeWidget>

CatalogPane::CatalogPane(QWidget& parent, dravik::SqlConnection& connection, Queries queries,
    StatementEditorPane& editor, ConditionBar& conditions, const CodePageText& text)
    : QObject(&parent)
    , ImageList1 { QIcon(tablePicture()), QIcon(databasePicture()) }
    , connection_(connection)
    , queries_(queries)
    , editor_(editor)
    , conditions_(conditions)
    , text_(text)
{
    TreeView1 = makeNamed<QTreeWidget>(&parent, "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    TreeView1->setTextElideMode(Qt::ElideNone);
    // Editing starts only on a click on an already selected node or on the edit key, so a plain
    // click just selects.
    TreeView1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // Only a label the user edited reorders the tree; adding nodes never does.
    connect(
        TreeView1, &QTreeWidget::itemChanged, this, [](QTreeWidgetItem* node) { sortWithSiblings(node); });
}

void CatalogPane::showTables()
{
    TreeView1->clear();
    const std::vector<std::string> relations = dravik::readRelationNames(queries_.system);
    // The root and every table node share this one icon, taken from the first picture.
    const QIcon picture = sameWhenSelected(ImageList1[0]);
    auto* root = new TableNode(QStringLiteral("DORevuv"), picture);
    for (const std::string& relation : relations)
        root->addChild(new TableNode(text_.toQString(relation), picture));
    TreeView1->addTopLevelItem(root);
}

void CatalogPane::openSelectedTable()
{
    QTreeWidgetItem* node = selectedNode();
    // Only the root has no parent, so this test leaves the root out as well as an empty selection.
    if (!connection_.isOpen() || !node || !node->parent())
        return;
    const std::string relation = text_.toBytes(node->text(0));
    // Only the stored name is trimmed. The reference and the column lookup below use the text as
    // it stands in the node.
    CurrentTableName = dravik::trimText(relation);
    const std::string reference = dravik::tableReference(relation, connection_.quoteCharacter());
    // The order is fixed: the statement goes into the editor first, then the rows are opened, then
    // the condition bar gets the columns.
    editor_.showStatement(dravik::selectAllStatement(reference) + "\r\n");
    dravik::openWholeRelation(queries_.table, reference);
    conditions_.showColumns(dravik::readColumnNames(queries_.field, relation));
}

void CatalogPane::clear()
{
    TreeView1->clear();
}

std::optional<std::string> CatalogPane::selectedTableReference() const
{
    QTreeWidgetItem* node = selectedNode();
    if (!node)
        return std::nullopt;
    const std::string text = text_.toBytes(node->text(0));
    // A table node becomes a reference quoted with the connection's quote character; the root's
    // text is returned unchanged.
    return node->parent() ? dravik::tableReference(text, connection_.quoteCharacter()) : text;
}

QTreeWidgetItem* CatalogPane::selectedNode() const
{
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    // When several nodes are selected, the first in the selection list counts.
    return selected.isEmpty() ? nullptr : selected.front();
}
