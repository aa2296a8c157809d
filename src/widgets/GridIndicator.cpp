/*
 * Paints the grid's row-indicator marks into small pixmaps when asked. gridIndicator prepares a
 * transparent 11-pixel square canvas, using the palette's window-text colour as both pen and
 * brush. drawMark then draws the arrow, I-beam or asterisk on it at fixed coordinates.
 */
#include "widgets/GridIndicator.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <array>

namespace {

// Every mark's coordinates lie between 1 and 9, inside this side.
constexpr int kSide = 11;

void drawMark(QPainter& painter, GridIndicator kind)
{
    switch (kind) {
    case GridIndicator::current: {
        const std::array<QPoint, 3> arrow { QPoint(3, 1), QPoint(8, 5), QPoint(3, 9) };
        painter.drawPolygon(arrow.data(), static_cast<int>(arrow.size()));
        break;
    }
    case GridIndicator::editing:
        painter.drawLine(5, 1, 5, 9);
        painter.drawLine(3, 1, 7, 1);
        painter.drawLine(3, 9, 7, 9);
        break;
    case GridIndicator::inserting:
        painter.drawLine(5, 1, 5, 9);
        painter.drawLine(1, 5, 9, 5);
        painter.drawLine(2, 2, 8, 8);
        painter.drawLine(8, 2, 2, 8);
        break;
    }
}

} // namespace

QPixmap gridIndicator(GridIndicator kind)
{
    QPixmap pixmap(kSide, kSide);
    // Filling with transparent first leaves only the mark's pixels opaque.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor ink = QGuiApplication::palette().color(QPalette::WindowText);
    painter.setPen(ink);
    // The brush fills the arrow polygon in the same colour; the other marks use only the pen.
    painter.setBrush(ink);
    drawMark(painter, kind);
    return pixmap;
}
