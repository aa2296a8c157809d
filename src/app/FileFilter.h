#pragma once

#include <QStringList>

// Turns a filter of "description|pattern" pairs, joined by "|", into the
// dialog's name filters, "description (pattern)". The pattern "*.*" names every
// file, also those without a dot.
QStringList nameFilters(const QString& filter);
