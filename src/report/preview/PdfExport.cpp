#include "report/preview/PdfExport.h"

#include "report/preview/ReportPages.h"

#include <QPainter>
#include <QPdfWriter>

namespace dravik {

bool exportPdf(const ReportPages& pages, const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(720); // a device pixel is a tenth of a point, as the pages count
    writer.setPageLayout(pages.pageLayout());
    writer.setCreator(QString::fromUtf8("Dravik"));
    writer.setTitle(QString::fromStdString(pages.plan().title));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (page > 0 && !writer.newPage())
            return false;
        pages.paint(painter, QRectF(0, 0, writer.width(), writer.height()), page);
    }
    return painter.end();
}

} // namespace dravik
