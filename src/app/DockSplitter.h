#pragma once

#include <QWidget>

// A divider docked in a DockLayout between a region and the fill region;
// dragging it resizes the region docked just before it on the same edge.
class DockSplitter : public QWidget {
    Q_OBJECT
public:
    // Qt::Vertical: a vertical bar dragged sideways; Qt::Horizontal: a
    // horizontal bar dragged up and down.
    DockSplitter(Qt::Orientation orientation, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int coordinate(const QMouseEvent* event) const;

    Qt::Orientation orientation_;
    int dragFrom_ = 0;
};
