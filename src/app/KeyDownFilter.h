#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Reports every key pressed in a widget, by its Qt key code, before the widget
// handles it; the key always goes on to the widget.
class KeyDownFilter : public QObject {
    Q_OBJECT
public:
    // The filter belongs to the widget.
    static void install(QWidget* widget, std::function<void(int key)> keyDown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyDownFilter(QWidget* widget, std::function<void(int key)> keyDown);

    std::function<void(int key)> keyDown_;
};
