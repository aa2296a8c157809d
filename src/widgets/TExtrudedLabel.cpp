/*
 * Draws a caption several times: once at each extrusion layer's offset in that layer's colour,
 * then the face in the window text colour on top. measure splits the caption into lines and
 * measures each line without its accelerator marks. extent turns those sizes into the label's
 * whole size. fitToText sets the geometry to that size, placed by the alignment. Each change of
 * caption, options or font refits and repaints. paintEvent repeats the same measurement, so the
 * drawing matches the fitted size.
 */
#include "widgets/TExtrudedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

using dravik::PixelPoint;
using dravik::PixelSize;

TExtrudedLabel::TExtrudedLabel(QWidget* parent)
    : QWidget(parent)
{
    // Fitting at construction gives the empty caption its option-derived size rather than the
    // widget's default geometry.
    fitToText();
}

void TExtrudedLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    fitToText();
    update();
}

void TExtrudedLabel::setTextOptions(const dravik::CaptionTextOptions& options)
{
    options_ = options;
    fitToText();
    update();
}

QSize TExtrudedLabel::sizeHint() const
{
    // This reports the same extent that fitToText applies, so a layout and the label's own fitting
    // agree.
    const PixelSize size = extent();
    return { size.width, size.height };
}

void TExtrudedLabel::changeEvent(QEvent* event)
{
    // A new font changes every line's metrics, so the label is refitted before the base class
    // handles the event.
    if (event->type() == QEvent::FontChange) {
        fitToText();
        update();
    }
    QWidget::changeEvent(event);
}

// The face is drawn as its pixels are, unsmoothed, so every layer keeps its
// exact colour.
QFont TExtrudedLabel::drawingFont() const
{
    QFont face = font();
    face.setStyleStrategy(QFont::NoAntialias);
    return face;
}

TExtrudedLabel::Lines TExtrudedLabel::measure(const QFont& font) const
{
    const QFontMetrics metrics(font);
    Lines lines;
    // Texts keep their accelerator marks because drawing shows them as mnemonics, while widths are
    // measured on the text without marks. Each line's height is the font's full height.
    for (const std::string& line : dravik::captionLines(caption_.toStdString())) {
        lines.texts.append(QString::fromStdString(line));
        const QString shown = QString::fromStdString(dravik::withoutAccelerators(line));
        lines.sizes.push_back({ metrics.horizontalAdvance(shown), metrics.height() });
    }
    return lines;
}

PixelSize TExtrudedLabel::extent() const
{
    const Lines lines = measure(drawingFont());
    return dravik::extentOf(dravik::textBlockSize(lines.sizes, options_.lineSpacing), options_);
}

void TExtrudedLabel::fitToText()
{
    const QRect bounds = geometry();
    // The current geometry, the new extent and the alignment go to fittedBounds, which decides
    // where the resized rectangle lies.
    const dravik::PixelRect fitted = dravik::fittedBounds(
        { bounds.x(), bounds.y(), bounds.width(), bounds.height() }, extent(), options_.alignment);
    setGeometry(fitted.left, fitted.top, fitted.width, fitted.height);
    // The layout is told that sizeHint has changed.
    updateGeometry();
}

void TExtrudedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // Every pixel is painted here, starting with the window colour under the unsmoothed layers.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QFont font = drawingFont();
    painter.setFont(font);
    const Lines lines = measure(font);
    const PixelSize block = dravik::textBlockSize(lines.sizes, options_.lineSpacing);
    const PixelSize size = dravik::extentOf(block, options_);
    // The area is worked out inside the widget's own rectangle, at origin 0,0.
    const dravik::PixelRect area = dravik::drawingArea({ 0, 0, width(), height() }, size, options_);
    const dravik::Extrusion extrusion
        = dravik::extrusionOf(options_.extrude, dravik::faceOrigin(area, block, options_));
    // Layers are drawn in the extrusion's order, and the face is drawn last so it lies over all of
    // them.
    for (const dravik::ExtrudeLayer& layer : extrusion.layers) {
        painter.setPen(QColor(layer.colour.red, layer.colour.green, layer.colour.blue));
        drawLines(painter, lines, layer.at, size);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    drawLines(painter, lines, extrusion.face, size);
}

void TExtrudedLabel::drawLines(QPainter& painter, const Lines& lines, PixelPoint at, PixelSize extent) const
{
    // AlignTop puts each line at its computed top. TextDontClip lets glyphs run past the target
    // rectangle instead of being cut.
    int flags = Qt::AlignTop | Qt::TextDontClip | Qt::TextShowMnemonic;
    switch (options_.alignment) {
    case dravik::TAlignment::taLeftJustify:
        flags |= Qt::AlignLeft;
        break;
    case dravik::TAlignment::taRightJustify:
        flags |= Qt::AlignRight;
        break;
    case dravik::TAlignment::taCenter:
        flags |= Qt::AlignHCenter;
        break;
    }
    const std::vector<int> tops = dravik::lineTops(lines.sizes, options_.lineSpacing);
    for (qsizetype i = 0; i < lines.texts.size(); ++i) {
        // Each line's rectangle spans the whole extent, so horizontal alignment places the line
        // within the label's width; its top comes from lineTops.
        const QRect target(at.x, at.y + tops[static_cast<std::size_t>(i)], extent.width, extent.height);
        painter.drawText(target, flags, lines.texts[i]);
    }
}
