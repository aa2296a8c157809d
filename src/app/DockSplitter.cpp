/*
 * The splitter keeps a drag anchor in global coordinates: a left press sets it, and each move asks
 * the parent's DockLayout to move by the difference. The anchor advances only by what the layout
 * accepted, so once a clamp stops the edge, the pointer must come back past that point before the
 * edge moves again.
 */
#include "app/DockSplitter.h"

#include "app/DockLayout.h"

#include <QMouseEvent>

DockSplitter::DockSplitter(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , orientation_(orientation)
{
    setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SizeVerCursor);
}

int DockSplitter::coordinate(const QMouseEvent* event) const
{
    const QPointF global = event->globalPosition();
    // Global coordinates keep the reference still while the splitter itself moves during the drag.
    return qRound(orientation_ == Qt::Vertical ? global.x() : global.y());
}

void DockSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragFrom_ = coordinate(event);
}

void DockSplitter::mouseMoveEvent(QMouseEvent* event)
{
    auto* layout = parentWidget() ? qobject_cast<DockLayout*>(parentWidget()->layout()) : nullptr;
    // Without the left button held or a DockLayout on the parent, nothing moves.
    if (!(event->buttons() & Qt::LeftButton) || !layout)
        return;
    const int at = coordinate(event);
    dragFrom_ += layout->dragSplitter(this, at - dragFrom_);
}
