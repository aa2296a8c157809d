/*
 * Builds the main window's menu bar, its two right-click menus and its five file dialogs, and
 * stores each in the FormMainControls member of the same name. Small helpers in the anonymous
 * namespace create each menu, item or dialog and give it its object name. The separator is named
 * by hand because it is not made through a helper. buildPopupMenus reads Memo1 and SpeedButton4,
 * so both must exist before it is called.
 */
#include "app/FormMainControls.h"

#include "app/FileFilter.h"
#include "app/ImageButton.h"

#include <QAction>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption)
{
    // The new action belongs to the menu. Its object name is the ASCII name given, while its
    // caption may hold any text.
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const char* caption)
{
    // The caption goes through QLatin1String, so only Latin-1 captions show as written.
    QMenu* menu = bar->addMenu(QLatin1String(caption));
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QMenu* makePopupMenu(QWidget* window, const char* name)
{
    // The menu is parented to the window, so it is deleted along with the window.
    auto* menu = new QMenu(window);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QFileDialog* makeFileDialog(
    QWidget* window, const char* name, QFileDialog::AcceptMode mode, const QString& filter)
{
    auto* dialog = new QFileDialog(window);
    dialog->setObjectName(QLatin1String(name));
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(nameFilters(filter));
    // Save dialogs skip the overwrite question and open dialogs keep it.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, mode == QFileDialog::AcceptSave);
    return dialog;
}

} // namespace

void FormMainControls::buildMenus(QMainWindow* window)
{
    // menuBar() returns the window's bar and creates one if the window has none yet.
    MainMenu1 = window->menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = addMenu(MainMenu1, "File1", "File");
    Connect1 = addItem(File1, "Connect1", QStringLiteral("Connect"));
    DisConnect1 = addItem(File1, "DisConnect1", QStringLiteral("DisConnect"));
    Fix1 = addItem(File1, "Fix1", QStringLiteral("Fix Database"));
    // addSeparator returns an action, so it is named the same way as the items.
    N1 = File1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Exit1 = addItem(File1, "Exit1", QStringLiteral("Exit"));
    Database1 = addMenu(MainMenu1, "Database1", "Database");
    Backup1 = addItem(Database1, "Backup1", QStringLiteral("Backup"));
    Restore1 = addItem(Database1, "Restore1", QStringLiteral("Restore"));
}

void FormMainControls::buildPopupMenus(QWidget* window)
{
    PopupMenu1 = makePopupMenu(window, "PopupMenu1");
    Saveas1 = addItem(PopupMenu1, "Saveas1", QStringLiteral("Save As"));
    LoadFrom1 = addItem(PopupMenu1, "LoadFrom1", QStringLiteral("Load From"));
    Clear1 = addItem(PopupMenu1, "Clear1", QStringLiteral("Clear"));
    PopupMenu2 = makePopupMenu(window, "PopupMenu2");
    N1001 = addItem(PopupMenu2, "N1001", QStringLiteral("前100筆"));
    Delete1 = addItem(PopupMenu2, "Delete1", QStringLiteral("Delete Data"));

    // A plain text editor reports the click point in its viewport's coordinates, so the point is
    // mapped from the viewport. The popup menu is the context object, so the connection ends when
    // the menu is deleted.
    QObject::connect(Memo1, &QWidget::customContextMenuRequested, PopupMenu1,
        [this](const QPoint& at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });
    QObject::connect(SpeedButton4, &QWidget::customContextMenuRequested, PopupMenu2,
        [this](const QPoint& at) { PopupMenu2->popup(SpeedButton4->mapToGlobal(at)); });
}

void FormMainControls::buildDialogs(QWidget* window)
{
    // SaveDialog1 and OpenDialog2 share the text filter. SaveDialog2 and OpenDialog3 share the gbk
    // filter, which holds two entries.
    const QString gdb = QStringLiteral("InterBase[*.gdb]|*.gdb");
    const QString text = QStringLiteral("文字檔[*Txt]|*.txt");
    const QString gbk = QStringLiteral("*.gbk|*.gbk|*.*|*.*");
    OpenDialog1 = makeFileDialog(window, "OpenDialog1", QFileDialog::AcceptOpen, gdb);
    SaveDialog1 = makeFileDialog(window, "SaveDialog1", QFileDialog::AcceptSave, text);
    OpenDialog2 = makeFileDialog(window, "OpenDialog2", QFileDialog::AcceptOpen, text);
    SaveDialog2 = makeFileDialog(window, "SaveDialog2", QFileDialog::AcceptSave, gbk);
    OpenDialog3 = makeFileDialog(window, "OpenDialog3", QFileDialog::AcceptOpen, gbk);
}
