/*
 * Turns Qt mouse events into calls on the button's NavButtonMouse and repaints after each one.
 * Drawing reads that object's state: a button-coloured background, a frame chosen by enabled,
 * inside and pressed, and a glyph from NavGlyphs placed by glyphOrigin. Only the release runs
 * inside the guard. The button is made disabled and waits for its owner to enable it.
 */
#include "widgets/TNavButton.h"

#include "widgets/NavButtonLook.h"
#include "widgets/NavGlyphs.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

using dravik::MouseButton;

namespace {

MouseButton mouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::left;
    case Qt::RightButton:
        return MouseButton::right;
    default:
        // Any button other than left or right is treated as middle.
        return MouseButton::middle;
    }
}

bool leftButtonHeld()
{
    // The state is read live from the application, not from an event; the mouse rules call it to
    // learn whether the left button is still down.
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

} // namespace

TNavButton::TNavButton(QWidget* parent, dravik::TNavButtonStyle style, int index, std::function<void()> click,
    Guard guard, dravik::RepeatClock& clock, const dravik::RepeatInterval& intervals)
    : QWidget(parent)
    , guard_(std::move(guard))
    , style_(style)
    , index_(index)
    , mouse_(dravik::repeatsWhileHeld(style), clock, intervals, std::move(click), leftButtonHeld)
{
    setEnabled(false);
}

void TNavButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    drawFrame(painter);
    // The glyph origin takes the pressed state, so a pressed button's glyph can sit at a different
    // place.
    const dravik::PixelPoint at = dravik::glyphOrigin({ width(), height() }, dravik::kGlyphSize, pressed());
    painter.drawImage(
        at.x, at.y, NavGlyphs().at(static_cast<std::size_t>(dravik::glyphImage(style_, isEnabled()))));
}

void TNavButton::drawFrame(QPainter& painter) const
{
    const dravik::NavFrame frame = dravik::navButtonFrame(isEnabled(), mouse_.inside(), pressed());
    // With no frame, only the background and the glyph are drawn.
    if (frame == dravik::NavFrame::none)
        return;
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const bool raised = frame == dravik::NavFrame::raised;
    const QRect edge = rect();
    // A raised frame is light on the top and left edges and dark on the bottom and right; a sunken
    // one swaps the two colours.
    painter.setPen(raised ? light : shadow);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(raised ? shadow : light);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
}

void TNavButton::mousePressEvent(QMouseEvent* event)
{
    mouse_.press(mouseButtonOf(event->button()));
    update();
}

void TNavButton::mouseReleaseEvent(QMouseEvent* event)
{
    // This is computed before the guard runs, so the release is told whether the pointer was still
    // over the button.
    const bool over = rect().contains(event->position().toPoint());
    // The release may run the click, so it goes through the guard that keeps the click's errors
    // out of the event loop.
    guard_([&] { mouse_.release(mouseButtonOf(event->button()), over); });
    update();
}

// While a button is held Qt sends no enter or leave: the moves tell.
void TNavButton::mouseMoveEvent(QMouseEvent* event)
{
    // Only drags with the left button are tracked; other moves change nothing.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const bool over = rect().contains(event->position().toPoint());
    // Only crossings of the edge are forwarded, so enter and leave are not repeated on every move.
    if (over && !mouse_.inside())
        mouse_.enter(true);
    else if (!over && mouse_.inside())
        mouse_.leave();
    update();
}

void TNavButton::enterEvent(QEnterEvent* /*event*/)
{
    // The rules are told whether the left button is already down as the pointer comes in.
    mouse_.enter(leftButtonHeld());
    update();
}

void TNavButton::leaveEvent(QEvent* /*event*/)
{
    mouse_.leave();
    update();
}
