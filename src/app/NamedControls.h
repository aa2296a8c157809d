#pragma once

#include <QFileDialog>
#include <QRect>
#include <QWidget>
#include <utility>

class ImageButton;
class QAction;
class QComboBox;
class QFrame;
class QMenu;
class QMenuBar;
class QPixmap;

// Controls are made in place under their parent, with their object name, so
// that tests and style find them by name; the parent owns them.
template <typename W, typename... Args> W* makeNamed(QWidget* parent, const char* name, Args&&... args)
{
    auto* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

template <typename W, typename... Args>
W* makeNamedAt(QWidget* parent, const char* name, const QRect& bounds, Args&&... args)
{
    W* widget = makeNamed<W>(parent, name, std::forward<Args>(args)...);
    widget->setGeometry(bounds);
    return widget;
}

void setBackground(QWidget* widget, const QColor& colour);
QFrame* makeRaisedPanel(QWidget* parent, const char* name);

// Qt's line edits bring a standard menu of their own; these controls have none.
void preventContextMenu(QWidget* widget);

// An editable drop-down that keeps typed text out of its list and shows
// padded catalog names from their start.
QComboBox* makeDropDown(QWidget* parent, const char* name, const QRect& bounds, const QStringList& items);

ImageButton* makeImageButton(QWidget* parent, const char* name, const QRect& bounds, const QString& caption,
    const QIcon& picture, bool flat);
// A flat button of the tool panel: picture and caption, a hand pointer.
ImageButton* makeCommandButton(
    QWidget* parent, const char* name, const QRect& bounds, const char* caption, const QPixmap& picture);

QMenu* addNamedMenu(QMenuBar* bar, const char* name, const char* caption);
QAction* addNamedItem(QMenu* menu, const char* name, const QString& caption);
QMenu* makePopupMenu(QWidget* window, const char* name);
// Opens `menu` where the user right-clicked `widget` (or a point of `area`, its viewport).
void popUpOnRightClick(QWidget* widget, QMenu* menu, QWidget* area = nullptr);

// `filter` in the "caption|patterns|caption|patterns" form of the settings.
QFileDialog* makeFileDialog(
    QWidget* window, const char* name, QFileDialog::AcceptMode mode, const QString& filter);
