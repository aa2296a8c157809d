/*
 * Installs an event filter that passes each key press in a widget to a callback and swallows the
 * keys listed as kept.
 */
#include "app/KeyDownFilter.h"

#include <QKeyEvent>
#include <QWidget>

KeyDownFilter::KeyDownFilter(QWidget* widget, std::function<void(int key)> keyDown, QList<int> keptKeys)
    : QObject(widget)
    , keyDown_(std::move(keyDown))
    , keptKeys_(std::move(keptKeys))
{
    // The widget is the filter's QObject parent, so the object created in install is deleted with
    // the widget.
    widget->installEventFilter(this);
}

void KeyDownFilter::install(QWidget* widget, std::function<void(int key)> keyDown, QList<int> keptKeys)
{
    new KeyDownFilter(widget, std::move(keyDown), std::move(keptKeys));
}

bool KeyDownFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    keyDown_(key);
    // Returning true stops the key from reaching the widget.
    return keptKeys_.contains(key);
}
