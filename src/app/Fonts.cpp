#include "Fonts.h"

QFont defaultFont()
{
    QFont font(QStringLiteral("Sans Serif"));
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
