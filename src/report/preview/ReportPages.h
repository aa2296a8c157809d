#pragma once

#include "packet/PacketReader.h"
#include "platform/CodePage.h"
#include "report/preview/ReportPlan.h"

#include <QFont>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;
class QRectF;

namespace dravik {

// The pages of a report, each laid out when it is painted. Every page holds
// the same number of rows, so the page count is known at once and a page costs
// only its own rows; text columns are as wide as their headings and first rows,
// number columns as wide as their widest value.
// Coordinates are tenths of a point on an A4 page.
class ReportPages {
public:
    // `packet` must outlive the pages.
    ReportPages(const DataPacket& packet, ReportPlan plan, const CodePage& codePage, QString date);

    const ReportPlan& plan() const { return plan_; }
    // A4 in the orientation chosen, without margins: the pages draw their own.
    QPageLayout pageLayout() const;
    QSizeF pageSize() const { return pageSize_; } // tenths of a point
    int pageCount() const;
    int rowsPerPage() const { return rowsPerPage_; }

    // Whether every number prints whole: number columns are as wide as their
    // widest value, texts give way (ending in "…"); false when the numbers
    // alone need more than the page's width.
    bool fitsPage() const { return fitsPage_; }

    // Paints page `index` (from 0) so that the whole page fills `target`.
    void paint(QPainter& painter, const QRectF& target, int index) const;
    // The text a cell prints, cut to its column's width.
    QString shownText(std::size_t row, std::size_t column) const;

private:
    void chooseWidths();
    double naturalWidth(const PlannedColumn& column) const;
    double widestNumber(const PlannedColumn& column) const;
    QString cellText(const std::vector<PacketCell>& cells, const PlannedColumn& column) const;
    QString fittedText(const std::vector<PacketCell>& cells, std::size_t column) const;
    void paintHeader(QPainter& painter, double& y) const;
    void paintRow(QPainter& painter, double y, std::size_t row) const;

    const DataPacket& packet_;
    ReportPlan plan_;
    const CodePage& codePage_;
    QString date_;
    QFont bodyFont_;
    QFont headingFont_;
    QFont titleFont_;
    bool landscape_ = false;
    QSizeF pageSize_;
    std::vector<double> widths_;
    double lineHeight_ = 0;
    int rowsPerPage_ = 1;
    bool fitsPage_ = true;
};

} // namespace dravik
