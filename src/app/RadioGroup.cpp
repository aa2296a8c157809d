/*
 * Builds a captioned group of radio buttons laid out in columns, whose ids in the QButtonGroup
 * equal their positions in buttons_, so itemIndex and setItemIndex work by plain index. Every
 * toggle re-runs updateTabStops, so only one button is a tab stop. Every resize lays the buttons
 * out again below the caption line. Painting draws the etched frame and the caption behind the
 * buttons.
 */
#include "app/RadioGroup.h"

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& caption, int columns, const QStringList& items, QWidget* parent)
    : QWidget(parent)
    , caption_(caption)
    , columns_(std::max(1, columns))
    , group_(new QButtonGroup(this))
{
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, this);
        // The id is the size before appending, so ids run 0, 1, 2… and match the buttons_ indices;
        // checkedId then gives -1 while nothing is checked.
        group_->addButton(button, static_cast<int>(buttons_.size()));
        buttons_.append(button);
    }
    connect(group_, &QButtonGroup::idToggled, this, &RadioGroup::updateTabStops);
    // Called once here because no toggle has happened yet: with nothing checked, item 0 becomes
    // the only tab stop.
    updateTabStops();
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QRadioButton* b = button(index))
        b->setChecked(true);
}

QRadioButton* RadioGroup::button(int index) const
{
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void RadioGroup::updateTabStops()
{
    const int checked = itemIndex();
    for (int i = 0; i < buttons_.size(); ++i) {
        // Exactly one button gets StrongFocus: the checked one, or item 0 when none is checked.
        // The rest take focus only by click.
        const bool stop = i == checked || (checked < 0 && i == 0);
        buttons_[i]->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeButtons();
}

// The items fill the columns top to bottom and share the room below the
// caption line evenly, the spare pixels split above and below them.
void RadioGroup::arrangeButtons()
{
    if (buttons_.isEmpty())
        return;
    // Ceiling division: 5 items in 2 columns give 3 rows, so column 0 holds items 0–2 and column 1
    // holds items 3–4.
    const int rows = (static_cast<int>(buttons_.size()) + columns_ - 1) / columns_;
    const int textHeight = fontMetrics().height();
    // Worked example: with height 100 and text height 16, room is 79; with 3 rows, rowHeight is 26
    // and the 1 spare pixel gives top = 16 + 1 + 0 = 17.
    const int room = std::max(0, height() - textHeight - 5);
    const int rowHeight = room / rows;
    const int top = textHeight + 1 + (room % rows) / 2;
    const int left = 6;
    const int columnWidth = (width() - left - 2) / columns_;
    for (int i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setGeometry(
            left + (i / rows) * columnWidth, top + (i % rows) * rowHeight, columnWidth, rowHeight);
    }
}

// An etched frame whose top edge runs through the middle of the caption line.
void RadioGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // The top edge sits near half the caption height, so it runs through the caption line.
    const QRect frame(0, fontMetrics().height() / 2 - 1, width() - 1, height() - fontMetrics().height() / 2);
    painter.setPen(shadow);
    // A dark rectangle, then a light one shifted one pixel, gives the etched look.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(light);
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (caption_.isEmpty())
        return;
    const QRect text(8, 0, fontMetrics().horizontalAdvance(caption_), fontMetrics().height());
    // Filling with the window colour hides the frame line behind the caption text.
    painter.fillRect(text, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption_);
}
