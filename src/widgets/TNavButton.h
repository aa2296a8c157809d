#pragma once

#include "widgets/NavButtonMouse.h"
#include "widgets/NavButtonStyle.h"

#include <QWidget>

class TRecordNavigator;

// One image button of the navigator bar: draws its glyph, flat, with an edge
// only under the pointer, and hands the mouse to its rules; its action is the
// bar's for its style.
class TNavButton : public QWidget {
    Q_OBJECT
public:
    TNavButton(TRecordNavigator& bar, dravik::TNavButtonStyle style, int index);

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

    TRecordNavigator& bar_;
    dravik::TNavButtonStyle style_;
    int index_;
    dravik::NavButtonMouse mouse_;
};
