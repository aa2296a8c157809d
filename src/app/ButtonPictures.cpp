/*
 * Draws the window's button and image-list pictures in code and makes greyed copies of them for
 * disabled buttons. Each picture function hands a drawing lambda to one helper, which paints it
 * onto a fresh transparent 16 by 16 pixmap. Nothing is cached: every call paints a new pixmap.
 */
#include "app/ButtonPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSide = 16;

// The painter lives only inside this call, so all painting has ended before the pixmap is
// returned.
template <typename Draw> QPixmap picture(Draw draw)
{
    QPixmap pixmap(kSide, kSide);
    // A new QPixmap holds undefined pixels, so this fill keeps every spot that the drawing leaves
    // untouched see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    return pixmap;
}

// With a one-pixel pen, drawRect(x, y, w, h) covers w + 1 by h + 1 pixels. A folder at (0, 1)
// therefore has a body over x 0–7, y 2–7, and a 4 by 2 tab on its top edge.
void drawFolder(QPainter& p, int x, int y)
{
    p.setPen(QColor(128, 96, 0));
    p.setBrush(QColor(255, 214, 90));
    p.drawRect(x, y + 1, 7, 5);
    p.drawRect(x, y, 3, 1);
}

} // namespace

QPixmap folderTreePicture()
{
    return picture([](QPainter& p) {
        p.setPen(QColor(64, 64, 64));
        // An L-shaped branch runs down from under the upper-left folder and then right to the
        // lower-right folder at (8, 9), as in a tree.
        p.drawLine(3, 7, 3, 12);
        p.drawLine(3, 12, 7, 12);
        drawFolder(p, 0, 1);
        drawFolder(p, 8, 9);
    });
}

QPixmap circularArrowPicture()
{
    return picture([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 64, 200), 2.2));
        // Arc angles count in sixteenths of a degree. The arc starts at the top (90°) and sweeps
        // 280° counter-clockwise to 10°, which leaves the upper right open for the arrowhead
        // below.
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 90 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 64, 200));
        p.drawPolygon(QPolygonF({ { 7, 0 }, { 12, 3 }, { 7, 6.5 } }));
    });
}

QPixmap connectPicture()
{
    return picture([](QPainter& p) {
        p.setPen(QColor(40, 40, 40));
        p.setBrush(QColor(120, 160, 220));
        p.drawRect(1, 5, 6, 6);
        p.drawLine(7, 8, 9, 8);
        p.setBrush(QColor(90, 180, 90));
        p.drawRect(9, 5, 6, 6);
    });
}

QPixmap execPicture()
{
    return picture([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0, 100, 0));
        p.setBrush(QColor(40, 170, 40));
        p.drawPolygon(QPolygonF({ { 4, 2 }, { 13, 8 }, { 4, 14 } }));
    });
}

QPixmap printPicture()
{
    return picture([](QPainter& p) {
        p.setPen(QColor(60, 60, 60));
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 5);
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 8, 5);
    });
}

QPixmap exitPicture()
{
    return picture([](QPainter& p) {
        p.setPen(QColor(90, 50, 20));
        p.setBrush(QColor(170, 110, 60));
        p.drawRect(2, 1, 8, 14);
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(8, 8, 15, 8);
        p.drawLine(12, 5, 15, 8);
        p.drawLine(12, 11, 15, 8);
    });
}

QPixmap tablePicture()
{
    return picture([](QPainter& p) {
        p.setPen(QColor(60, 60, 120));
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 14, 12);
        // Fills a header band inside the border, starting one pixel in so the outline stays
        // visible.
        p.fillRect(2, 3, 13, 3, QColor(90, 120, 200));
        // Draws the row lines at y 6, 9 and 12; the loop stops before 15, where the border's own
        // bottom edge already is.
        for (int y = 6; y < 14; y += 3)
            p.drawLine(1, y, 15, y);
        p.drawLine(6, 2, 6, 14);
    });
}

QPixmap databasePicture()
{
    return picture([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(60, 60, 60));
        p.setBrush(QColor(230, 200, 80));
        QPainterPath body;
        body.addRect(QRectF(2.5, 3.5, 11, 9));
        p.drawPath(body);
        // The bottom ellipse is drawn before the top one, so the top cover lies over the body and
        // reads as the cylinder's lid.
        p.drawEllipse(QRectF(2.5, 10, 11, 5));
        p.drawEllipse(QRectF(2.5, 1, 11, 5));
    });
}

QPixmap greyedPicture(const QPixmap& source)
{
    // Converting to ARGB32 first gives a known format with an alpha channel, so pixelColor and
    // setPixelColor keep transparency.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Halving the grey and adding 128 squeezes 0–255 into 128–255, which keeps the copy
            // light: black becomes 128 and white becomes 255. Alpha is kept, so the transparent
            // ground stays transparent.
            const int grey = 128 + qGray(c.rgb()) / 2;
            image.setPixelColor(x, y, QColor(grey, grey, grey, c.alpha()));
        }
    }
    return QPixmap::fromImage(image);
}
