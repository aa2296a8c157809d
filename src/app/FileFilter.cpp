/*
 * Converts a "|"-separated filter into dialog name filters, pair by pair:
 * "Firebird[*.fdb]|*.fdb|All files[*.*]|*.*" gives "Firebird[*.fdb] (*.fdb)" and "All files[*.*]
 * (*)". A trailing part without a partner is dropped.
 */
#include "app/FileFilter.h"

QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
        filters.append(parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return filters;
}
