/*
 * Turns the glyph art into the images of the shared list: each character becomes a colour, then
 * the colour of the bottom-left pixel becomes fully transparent.
 */
#include "widgets/NavGlyphs.h"

#include "widgets/NavGlyphArt.h"

namespace {

QColor colourOf(char pixel)
{
    switch (pixel) {
    case '#':
        return Qt::black;
    case 'b':
        return QColor(0, 0, 255);
    case 'r':
        return QColor(255, 0, 0);
    case 'w':
        return Qt::white;
    case 'g':
        return QColor(128, 128, 128);
    default:
        // Every other character, '.' among them, gives olive.
        return QColor(128, 128, 0); // olive
    }
}

QImage imageOf(const dravik::GlyphArt& art)
{
    QImage image(static_cast<int>(art.size()), static_cast<int>(art.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(
                x, y, colourOf(art[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    // Pixels of this colour anywhere in the image clear too, not just the corner.
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == transparent)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

} // namespace

const std::vector<QImage>& NavGlyphs()
{
    static const std::vector<QImage> glyphs = [] {
        std::vector<QImage> list;
        // Ordinals run only up to SearchDialog, so Custom gets no images. Image 2n is style n's
        // enabled glyph and 2n+1 its disabled one, 36 in all.
        for (int ordinal = 0; ordinal <= static_cast<int>(dravik::TNavButtonStyle::nbsSearchDialog);
             ++ordinal) {
            const dravik::GlyphArt art = dravik::navGlyphArt(static_cast<dravik::TNavButtonStyle>(ordinal));
            list.push_back(imageOf(art));
            list.push_back(imageOf(dravik::embossed(art)));
        }
        return list;
    }();
    return glyphs;
}
