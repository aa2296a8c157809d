#include "KeyDownFilter.h"

#include <QKeyEvent>
#include <QWidget>

KeyDownFilter::KeyDownFilter(QWidget* widget, std::function<void(int key)> keyDown)
    : QObject(widget)
    , keyDown_(std::move(keyDown))
{
    widget->installEventFilter(this);
}

void KeyDownFilter::install(QWidget* widget, std::function<void(int key)> keyDown)
{
    new KeyDownFilter(widget, std::move(keyDown));
}

bool KeyDownFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        keyDown_(static_cast<QKeyEvent*>(event)->key());
    return QObject::eventFilter(watched, event);
}
