/*
 * Editable table-tree nodes that order by locale-aware text, with helpers that keep an icon
 * unchanged on selection and re-sort a renamed node among its siblings.
 */
#include "app/TableNode.h"

#include <QTreeWidget>

QIcon sameWhenSelected(const QIcon& picture)
{
    QIcon icon;
    const QPixmap pixmap = picture.pixmap(16, 16);
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

TableNode::TableNode(const QString& text, const QIcon& picture)
    : QTreeWidgetItem(QStringList { text })
{
    setIcon(0, picture);
    setFlags(flags() | Qt::ItemIsEditable);
}

bool TableNode::operator<(const QTreeWidgetItem& other) const
{
    return QString::localeAwareCompare(text(0), other.text(0)) < 0;
}

void sortWithSiblings(QTreeWidgetItem* node)
{
    // Top-level nodes have no parent; the invisible root holds them.
    QTreeWidgetItem* parent = node->parent() ? node->parent() : node->treeWidget()->invisibleRootItem();
    parent->sortChildren(0, Qt::AscendingOrder);
}
