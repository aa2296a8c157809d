#pragma once

#include "app/TFormMain.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

enum class Command { Fix, Backup, Restore };

// Opens the command's menu in the menu bar and clicks its item, as a user does.
inline void choose(TFormMain& form, Command command)
{
    QMenu* menu = command == Command::Fix ? form.File1 : form.Database1;
    QAction* item = command == Command::Fix ? form.Fix1
        : command == Command::Backup        ? form.Backup1
                                            : form.Restore1;
    QTest::mouseClick(
        form.MainMenu1, Qt::LeftButton, {}, form.MainMenu1->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}
