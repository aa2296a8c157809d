#include "app/Fonts.h"

QFont defaultFont()
{
    // Narrower than the desktop's usual sans face and so closer to the widths
    // the window was laid out for; the style hint finds a sans face without it.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QFont big5Font()
{
    QFont font(QStringLiteral("AR PL UMing TW"));
    font.setPixelSize(13);
    return font;
}

QFont smallBoldFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    font.setBold(true);
    return font;
}
