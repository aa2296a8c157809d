/*
 * Paints a tool button by hand. The style draws only the button's frame, and then the picture and
 * caption are drawn as one group centred in the button.
 */
#include "app/ImageButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

ImageButton::ImageButton(const QString& caption, const QIcon& picture, bool flat, QWidget* parent)
    : QToolButton(parent)
{
    setText(caption);
    setIcon(picture);
    setIconSize(QSize(16, 16));
    setAutoRaise(flat);
    setFocusPolicy(Qt::NoFocus);
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Text and icon are emptied in the option so the style draws only the bevel and they are not
    // drawn twice.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QPixmap picture = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + kSpacing;
    const int pressed = isDown() || isChecked() ? 1 : 0;
    // For example, a width of 80, an icon of 16 and a 40-pixel caption give textWidth 44 and left
    // (80 - 16 - 44) / 2 = 10. When pressed, left is 11.
    const int left = (width() - iconSize().width() - textWidth) / 2 + pressed;
    const int top = (height() - iconSize().height()) / 2 + pressed;
    painter.drawPixmap(left, top, picture);
    if (text().isEmpty())
        return;
    // The caption starts kSpacing after the picture and moves down one pixel when pressed, as the
    // picture does.
    const QRect textRect(left + iconSize().width() + kSpacing, pressed, textWidth, height());
    painter.drawItemText(
        textRect, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), text(), QPalette::ButtonText);
}
