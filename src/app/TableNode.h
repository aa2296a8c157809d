#pragma once

#include <QTreeWidgetItem>

// A node of the table tree, its label editable in place. Siblings sort by text as the user's locale
// compares it, letter case counting.
class TableNode : public QTreeWidgetItem {
public:
    TableNode(const QString& text, const QIcon& picture);

    bool operator<(const QTreeWidgetItem& other) const override;
};

// The picture drawn the same whether its node is selected or not.
QIcon sameWhenSelected(const QIcon& picture);

// The node and its siblings in text order (after the user renamed the node).
void sortWithSiblings(QTreeWidgetItem* node);
