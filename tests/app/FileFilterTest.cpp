/*
 * Checks that nameFilters turns description|pattern pairs into Qt name filters, writes *.* as *,
 * and gives no filters for an empty string.
 */
#include "app/FileFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilter, PairsBecomeNameFilters)
{
    const struct {
        QString filter;
        QStringList expected;
    } cases[] = {
        { QStringLiteral("InterBase[*.gdb]|*.gdb"), { QStringLiteral("InterBase[*.gdb] (*.gdb)") } },
        { QStringLiteral("文字檔[*Txt]|*.txt"), { QStringLiteral("文字檔[*Txt] (*.txt)") } },
        { QStringLiteral("*.gbk|*.gbk|*.*|*.*"),
            { QStringLiteral("*.gbk (*.gbk)"), QStringLiteral("*.* (*)") } },
        { QString(), {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameFilters(c.filter), c.expected) << c.filter.toStdString();
}

} // namespace
