/*
 * Helpers that create controls with an object name and the window's usual settings: raised panels,
 * editable drop-downs, image buttons, named menus and items, popup menus, right-click binding and
 * file dialogs. Drop-downs get no context menu and no completer, and flat image buttons get a
 * pointing-hand cursor.
 */
#include "app/NamedControls.h"

#include "app/FileFilter.h"
#include "app/ImageButton.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill, a child widget does not paint its Window colour, so the palette change
    // would not show.
    widget->setAutoFillBackground(true);
}

QFrame* makeRaisedPanel(QWidget* parent, const char* name)
{
    auto* panel = makeNamed<QFrame>(parent, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

void preventContextMenu(QWidget* widget)
{
    widget->setContextMenuPolicy(Qt::PreventContextMenu);
    // An editable combo's line edit has its own context menu, so the policy is set on it too.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        combo->lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
}

QComboBox* makeDropDown(QWidget* parent, const char* name, const QRect& bounds, const QStringList& items)
{
    auto* combo = makeNamedAt<QComboBox>(parent, name, bounds);
    combo->setEditable(true);
    // NoInsert keeps text typed and confirmed with Enter from being added to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(items);
    preventContextMenu(combo);
    // Catalog names are padded with blanks: show them from their start, unelided.
    combo->view()->setTextElideMode(Qt::ElideNone);
    // home(false) moves the caret to the start without selecting, so a chosen name shows from its
    // first character. The line edit is the context object, so the connection ends with it.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo->lineEdit(),
        [edit = combo->lineEdit()] { edit->home(false); });
    return combo;
}

ImageButton* makeImageButton(QWidget* parent, const char* name, const QRect& bounds, const QString& caption,
    const QIcon& picture, bool flat)
{
    auto* button = makeNamedAt<ImageButton>(parent, name, bounds, caption, picture, flat);
    // Only flat buttons get the pointing hand.
    if (flat)
        button->setCursor(Qt::PointingHandCursor);
    return button;
}

ImageButton* makeCommandButton(
    QWidget* parent, const char* name, const QRect& bounds, const char* caption, const QPixmap& picture)
{
    // The caption goes through QLatin1String, so only Latin-1 captions show as written.
    return makeImageButton(parent, name, bounds, QLatin1String(caption), QIcon(picture), true);
}

QMenu* addNamedMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(QLatin1String(caption));
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction* addNamedItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu* makePopupMenu(QWidget* window, const char* name)
{
    auto* menu = new QMenu(window);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

void popUpOnRightClick(QWidget* widget, QMenu* menu, QWidget* area)
{
    // customContextMenuRequested is emitted only under CustomContextMenu. The point is mapped from
    // area when given, the widget whose coordinates the signal uses, such as a scroll area's
    // viewport.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QWidget* at = area ? area : widget;
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
        [menu, at](const QPoint& point) { menu->popup(at->mapToGlobal(point)); });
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
