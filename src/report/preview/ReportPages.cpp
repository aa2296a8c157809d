/*
 * Lays a packet's rows out on A4 pages and paints any one page on demand. The constructor fixes
 * the layout up front: chooseWidths measures each column, picks the orientation and shrinks text
 * columns, and the rows per page then follow from the page height and line height. paint draws one
 * page in page units scaled to its target, through paintHeader, paintRow for each of the page's
 * rows, and a footer. Cell texts come from each column's format and are cut to the column width
 * with an ellipsis.
 */
#include "report/preview/ReportPages.h"

#include "packet/EDBClient.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace dravik {
namespace {

// A4 is 595.3 × 841.9 points; landscape swaps the two.
constexpr double kA4Width = 5953; // tenths of a point
constexpr double kA4Height = 8419;
constexpr double kMargin = 400;
constexpr double kPadding = 60; // between columns
// Text columns are measured on at most this many leading rows.
constexpr std::size_t kSampleRows = 200;
constexpr double kTitleHeight = 220;
constexpr double kDateHeight = 160;
constexpr double kFooterHeight = 200;

QFont reportFont(int tenthsOfPoint, bool bold)
{
    QFont font(QString::fromUtf8("DejaVu Sans"));
    font.setPixelSize(tenthsOfPoint); // one logical pixel is a tenth of a point
    font.setBold(bold);
    return font;
}

} // namespace

ReportPages::ReportPages(const DataPacket& packet, ReportPlan plan, const CodePage& codePage, QString date)
    : packet_(packet)
    , plan_(std::move(plan))
    , codePage_(codePage)
    , date_(std::move(date))
    , bodyFont_(reportFont(85, false))
    , headingFont_(reportFont(85, true))
    , titleFont_(reportFont(150, true))
{
    // The extra 30% over the font's height is the spacing between rows.
    lineHeight_ = std::ceil(QFontMetricsF(bodyFont_).height() * 1.3);
    // chooseWidths sets pageSize_, which the rows height below needs.
    chooseWidths();
    // The rows get what the margins, title, date, heading line with its rule (1.5 lines) and
    // footer leave. If lineHeight were 130 on a portrait page: 8419 − 800 − 220 − 160 − 195 − 200
    // = 6844, and 6844 / 130 gives 52 rows.
    const double rowsHeight
        = pageSize_.height() - 2 * kMargin - kTitleHeight - kDateHeight - 1.5 * lineHeight_ - kFooterHeight;
    // At least one row per page, even when the header fills the page.
    rowsPerPage_ = std::max(1, int(rowsHeight / lineHeight_));
}

QString ReportPages::cellText(const std::vector<PacketCell>& cells, const PlannedColumn& column) const
{
    // A cell its format cannot render shows as "?" instead of failing the page.
    try {
        return QString::fromStdString(column.format.text(cells[column.packetColumn], codePage_));
    } catch (const EPacketFormat&) {
        return QString::fromUtf8("?");
    }
}

// The widest value of a number column, over every row: a number is never cut.
// No character of a number is wider than a digit, and digits share one width,
// so the longest text, in digits, bounds them all.
double ReportPages::widestNumber(const PlannedColumn& column) const
{
    // Every row is read, not a sample: a value missed here would be cut.
    std::string longest;
    for (std::size_t r = 0; r < packet_.rowCount(); ++r) {
        std::string text;
        try {
            text = column.format.text(packet_.value(r, column.packetColumn), codePage_);
        } catch (const EPacketFormat&) {
            text = "?";
        }
        if (text.size() > longest.size())
            longest = std::move(text);
    }
    const QFontMetricsF metrics(bodyFont_);
    return std::max(metrics.horizontalAdvance(QString::fromStdString(longest)),
        metrics.horizontalAdvance(QString(qsizetype(longest.size()), QLatin1Char('0'))));
}

double ReportPages::naturalWidth(const PlannedColumn& column) const
{
    // A number column is never narrower than its heading or its widest value, whatever width the
    // layout gives.
    if (column.format.rightAligned()) {
        const double chosen = column.width ? *column.width * QFontMetricsF(bodyFont_).averageCharWidth() : 0;
        const double heading
            = QFontMetricsF(headingFont_).horizontalAdvance(QString::fromStdString(column.heading));
        return std::max({ chosen, heading, widestNumber(column) }) + kPadding;
    }
    // A text column with a layout width takes exactly that many average characters, however long
    // its texts.
    if (column.width)
        return *column.width * QFontMetricsF(bodyFont_).averageCharWidth() + kPadding;
    double width = QFontMetricsF(headingFont_).horizontalAdvance(QString::fromStdString(column.heading));
    const QFontMetricsF metrics(bodyFont_);
    const std::size_t sample = std::min(packet_.rowCount(), kSampleRows);
    // The result is capped at (8419 − 800) × 0.4 ≈ 3048 page units on both orientations, before
    // the padding is added; texts below the sampled rows may be cut.
    for (std::size_t r = 0; r < sample; ++r)
        width = std::max(width, metrics.horizontalAdvance(cellText(packet_.row(r), column)));
    // One long text must not squeeze every other column.
    return std::min(width, (kA4Height - 2 * kMargin) * 0.4) + kPadding;
}

void ReportPages::chooseWidths()
{
    for (const PlannedColumn& column : plan_.columns)
        widths_.push_back(naturalWidth(column));
    const double total = std::accumulate(widths_.begin(), widths_.end(), 0.0);
    // Auto turns landscape only when the natural widths exceed the portrait text width of 5953 −
    // 800 = 5153.
    landscape_ = plan_.orientation == PageOrientation::Landscape
        || (plan_.orientation == PageOrientation::Auto && total > kA4Width - 2 * kMargin);
    pageSize_ = landscape_ ? QSizeF(kA4Height, kA4Width) : QSizeF(kA4Width, kA4Height);
    const double usable = pageSize_.width() - 2 * kMargin;
    // Everything fits at its natural width, so nothing shrinks.
    if (total <= usable)
        return;
    // Texts give way, down to a few characters each; numbers keep their width.
    double numbers = 0;
    double texts = 0;
    for (std::size_t c = 0; c < widths_.size(); ++c)
        (plan_.columns[c].format.rightAligned() ? numbers : texts) += widths_[c];
    const double narrowest = 3 * QFontMetricsF(bodyFont_).averageCharWidth() + kPadding;
    const double textRoom = usable - numbers;
    // Text columns share what the numbers leave, in proportion. With 7619 usable, numbers 3000 and
    // texts 6000, each text width is multiplied by 4619 / 6000 ≈ 0.77. None goes below three
    // average characters plus padding. When the numbers alone exceed the page, the room is 0 and
    // every text column takes that floor.
    for (std::size_t c = 0; c < widths_.size(); ++c)
        if (!plan_.columns[c].format.rightAligned())
            widths_[c] = std::max(narrowest, widths_[c] * std::max(textRoom, 0.0) / texts);
    // The floors can push the total back over the page; the half unit allows for rounding. When
    // this is false, ReportDocument drops the pages.
    fitsPage_ = std::accumulate(widths_.begin(), widths_.end(), 0.0) <= usable + 0.5;
}

QPageLayout ReportPages::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0));
}

int ReportPages::pageCount() const
{
    const std::size_t rows = packet_.rowCount();
    // Ceiling division, at least 1: 105 rows at 52 per page give 3 pages, and an empty packet
    // still gives one page with its header.
    return std::max(1, int((rows + std::size_t(rowsPerPage_) - 1) / std::size_t(rowsPerPage_)));
}

void ReportPages::paintHeader(QPainter& painter, double& y) const
{
    const double width = pageSize_.width() - 2 * kMargin;
    painter.setFont(titleFont_);
    painter.drawText(QRectF(kMargin, y, width, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QString::fromStdString(plan_.title));
    y += kTitleHeight;
    painter.setFont(bodyFont_);
    painter.drawText(QRectF(kMargin, y, width, kDateHeight), Qt::AlignLeft | Qt::AlignVCenter, date_);
    y += kDateHeight;
    painter.setFont(headingFont_);
    double x = kMargin;
    for (std::size_t c = 0; c < plan_.columns.size(); ++c) {
        // Each cell sits inside its column with half the padding on either side.
        const QRectF cell(x + kPadding / 2, y, widths_[c] - kPadding, lineHeight_);
        const QString heading
            = QFontMetricsF(headingFont_)
                  .elidedText(QString::fromStdString(plan_.columns[c].heading), Qt::ElideRight, cell.width());
        const auto align = plan_.columns[c].format.rightAligned() ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(cell, align | Qt::AlignVCenter, heading);
        x += widths_[c];
    }
    y += lineHeight_;
    // A 0.8-point rule under the headings; paint sets the thin pen back afterwards.
    painter.setPen(QPen(Qt::black, 8));
    painter.drawLine(QPointF(kMargin, y), QPointF(kMargin + width, y));
    // The half line after the rule and the heading line are the 1.5 lines the constructor
    // reserves.
    y += lineHeight_ / 2;
}

QString ReportPages::fittedText(const std::vector<PacketCell>& cells, std::size_t column) const
{
    return QFontMetricsF(bodyFont_).elidedText(
        cellText(cells, plan_.columns[column]), Qt::ElideRight, widths_[column] - kPadding);
}

QString ReportPages::shownText(std::size_t row, std::size_t column) const
{
    return fittedText(packet_.row(row), column);
}

void ReportPages::paintRow(QPainter& painter, double y, std::size_t row) const
{
    // The row is read once, and each column takes its cell from it.
    const std::vector<PacketCell> cells = packet_.row(row);
    double x = kMargin;
    for (std::size_t c = 0; c < plan_.columns.size(); ++c) {
        const QRectF cell(x + kPadding / 2, y, widths_[c] - kPadding, lineHeight_);
        const QString text = fittedText(cells, c);
        const auto align = plan_.columns[c].format.rightAligned() ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(cell, align | Qt::AlignVCenter, text);
        x += widths_[c];
    }
}

void ReportPages::paint(QPainter& painter, const QRectF& target, int index) const
{
    // save and restore leave the caller's painter as it was.
    painter.save();
    painter.translate(target.topLeft());
    // Page units map onto the target: a 5953-wide page in a 707-pixel-wide image scales by about
    // 0.119.
    painter.scale(target.width() / pageSize_.width(), target.height() / pageSize_.height());
    painter.fillRect(QRectF(QPointF(0, 0), pageSize_), Qt::white);
    painter.setPen(Qt::black);
    double y = kMargin;
    paintHeader(painter, y);
    // The header leaves a thick pen for its rule; rows need the thin one back.
    painter.setPen(Qt::black);
    painter.setFont(bodyFont_);
    // Page index 1 with 52 rows per page shows rows 52 to 103, or fewer on the last page.
    const std::size_t first = std::size_t(index) * std::size_t(rowsPerPage_);
    const std::size_t end = std::min(packet_.rowCount(), first + std::size_t(rowsPerPage_));
    for (std::size_t row = first; row < end; ++row, y += lineHeight_)
        paintRow(painter, y, row);
    // The footer sits above the bottom margin whatever the number of rows.
    painter.drawText(QRectF(kMargin, pageSize_.height() - kMargin - kFooterHeight,
                         pageSize_.width() - 2 * kMargin, kFooterHeight),
        Qt::AlignHCenter | Qt::AlignBottom,
        QString::fromUtf8("Page %1 of %2").arg(index + 1).arg(pageCount()));
    painter.restore();
}

} // namespace dravik
