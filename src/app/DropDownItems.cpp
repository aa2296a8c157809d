/*
 * Copies a combo box's item texts out, and replaces them while keeping the edit text, which
 * clearing and adding items could otherwise change.
 */
#include "app/DropDownItems.h"

#include <QComboBox>

QStringList itemsOf(const QComboBox* dropDown)
{
    QStringList items;
    for (int i = 0; i < dropDown->count(); ++i)
        items.append(dropDown->itemText(i));
    return items;
}

void replaceItems(QComboBox* dropDown, const QStringList& items)
{
    const QString text = dropDown->currentText();
    dropDown->clear();
    dropDown->addItems(items);
    dropDown->setEditText(text);
}
