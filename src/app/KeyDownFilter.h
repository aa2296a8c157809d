#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QWidget;

// Reports every key pressed in a widget, by its Qt key code, before the widget
// handles it. The key then goes on to the widget, unless it is one of the
// kept keys.
class KeyDownFilter : public QObject {
    Q_OBJECT
public:
    // The filter belongs to the widget.
    static void install(QWidget* widget, std::function<void(int key)> keyDown, QList<int> keptKeys = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyDownFilter(QWidget* widget, std::function<void(int key)> keyDown, QList<int> keptKeys);

    std::function<void(int key)> keyDown_;
    QList<int> keptKeys_;
};
