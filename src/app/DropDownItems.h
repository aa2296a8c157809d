#pragma once

#include <QStringList>

class QComboBox;

// The item list of a drop-down, in order.
QStringList itemsOf(const QComboBox* dropDown);

// Replaces the whole item list; the text in the drop-down's edit field stays.
void replaceItems(QComboBox* dropDown, const QStringList& items);
