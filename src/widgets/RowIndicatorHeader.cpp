/*
 * Draws a vertical header whose rows all share the default section height, so the rows on screen
 * come from the scroll offset divided by that height. The header never asks the base class where a
 * section lies. firstRowShown and lastRowShown bound the loop in paintEvent, which hands each
 * exposed row to paintRow; paintRow draws it with the style's header control. Space left below the
 * last row is filled with the style's empty header area.
 */
#include "widgets/RowIndicatorHeader.h"

#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

RowIndicatorHeader::RowIndicatorHeader(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
{
    // Fixed mode holds every section at the default size, which all of the offset arithmetic below
    // assumes.
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
}

QSize RowIndicatorHeader::sizeHint() const
{
    return { width(), defaultSectionSize() };
}

int RowIndicatorHeader::firstRowShown() const
{
    // max(…, 1) keeps a zero section size from dividing by zero. With offset 95 and height 20 this
    // gives row 4. Scrolled past the end, it gives count(), so the range comes out empty.
    return std::min(offset() / std::max(defaultSectionSize(), 1), count());
}

int RowIndicatorHeader::lastRowShown() const
{
    const int height = std::max(defaultSectionSize(), 1);
    // The -1 leaves out a row whose top sits exactly at the viewport's bottom: with offset 0,
    // height 20 and a 100-pixel viewport, (0 + 100 - 1) / 20 = 4, so rows 0 to 4 are shown. With
    // no rows the result is -1.
    return std::min((offset() + viewport()->height() - 1) / height, count() - 1);
}

bool RowIndicatorHeader::belowScreen(int row) const
{
    // The product is widened so that a large row number times the height cannot overflow int.
    return static_cast<long long>(row) * defaultSectionSize() >= offset() + viewport()->height();
}

// As the toolkit draws a section, without its question of whether the section
// is the first or the last one shown: the answer costs a pass over every row.
void RowIndicatorHeader::paintRow(QPainter& painter, const QRect& rect, int row) const
{
    QStyleOptionHeader option;
    option.initFrom(this);
    option.state = QStyle::State_Raised;
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    if (window()->isActiveWindow())
        option.state |= QStyle::State_Active;
    option.rect = rect;
    option.orientation = Qt::Vertical;
    option.section = row;
    option.textAlignment = defaultAlignment();
    option.iconAlignment = Qt::AlignVCenter;
    // Without a model the variant is empty, so the icon stays null.
    const QVariant mark = model() ? model()->headerData(row, Qt::Vertical, Qt::DecorationRole) : QVariant();
    option.icon = qvariant_cast<QIcon>(mark);
    // The decoration may be held as either an icon or a pixmap, so the pixmap is tried when the
    // icon cast gives nothing.
    if (option.icon.isNull())
        option.icon = qvariant_cast<QPixmap>(mark);
    const int rows = count();
    // The position is decided from the row index and count alone: with 3 rows, row 0 is Beginning,
    // row 1 Middle and row 2 End.
    option.position = rows == 1 ? QStyleOptionHeader::OnlyOneSection
        : row == 0              ? QStyleOptionHeader::Beginning
        : row == rows - 1       ? QStyleOptionHeader::End
                                : QStyleOptionHeader::Middle;
    option.selectedPosition = QStyleOptionHeader::NotAdjacent;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
}

void RowIndicatorHeader::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const int height = defaultSectionSize();
    const int first = firstRowShown();
    const int last = lastRowShown();
    // y is the first row's top in viewport coordinates; it is negative when that row is partly
    // scrolled off.
    int y = first * height - offset();
    for (int row = first; row <= last; ++row, y += height) {
        const QRect section(0, y, viewport()->width(), height);
        // Rows outside the exposed rectangle are skipped but still advance y.
        if (section.intersects(event->rect()))
            paintRow(painter, section, row);
    }
    // After the loop y lies just below the last painted row; when the rows end above the
    // viewport's bottom, the rest is painted as empty area.
    if (y < viewport()->height()) {
        QStyleOption below;
        below.initFrom(this);
        below.rect = QRect(0, y, viewport()->width(), viewport()->height() - y);
        style()->drawControl(QStyle::CE_HeaderEmptyArea, &below, &painter, this);
    }
}
