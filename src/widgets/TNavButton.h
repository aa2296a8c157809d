#pragma once

#include "widgets/NavButtonMouse.h"
#include "widgets/NavButtonStyle.h"

#include <QWidget>

#include <functional>

// One image button of the navigator bar: draws its glyph, flat, with an edge
// only under the pointer, and hands the mouse to its rules. What it does is
// given when it is made: its click, the guard the click runs in, and the clock
// and intervals of its repeat.
class TNavButton : public QWidget {
    Q_OBJECT
public:
    // Runs an action; must keep every error from the event loop.
    using Guard = std::function<void(const std::function<void()>& action)>;

    // The clock and the intervals must outlive the button.
    TNavButton(QWidget* parent, dravik::TNavButtonStyle style, int index, std::function<void()> click,
        Guard guard, dravik::RepeatClock& clock, const dravik::RepeatInterval& intervals);

    dravik::TNavButtonStyle Style() const { return style_; }
    int Index() const { return index_; }
    bool pressed() const { return mouse_.pressed(); }
    bool repeating() const { return mouse_.repeating(); }
    void StopRepeat() { mouse_.StopRepeat(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void drawFrame(QPainter& painter) const;

    Guard guard_;
    dravik::TNavButtonStyle style_;
    int index_;
    dravik::NavButtonMouse mouse_;
};
