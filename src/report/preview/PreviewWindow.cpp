/*
 * Shows a report one page at a time as an image in a scroll area, with page navigation, a zoom
 * choice, printing and PDF export. The constructor takes the pages from a ReportDocument. When
 * there are none, it shows the document's problem and disables the navigation, zoom and output
 * controls. Every page change goes through showPage, which clamps the index, updates the buttons
 * and calls renderPage. Zoom changes and viewport resizes call renderPage directly. renderPage
 * paints the current page into an image whose scale comes from zoomFactor, so page_ and the zoom
 * choice together decide what is shown.
 */
#include "report/preview/PreviewWindow.h"

#include "report/preview/PdfExport.h"
#include "report/preview/ReportDocument.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

namespace dravik {
namespace {

// Zoom choices: a factor, or 0 to fit the page and -1 to fit its width.
const std::pair<const char*, double> kZooms[] = { { "Whole page", 0 }, { "Page width", -1 }, { "50%", 0.5 },
    { "75%", 0.75 }, { "100%", 1 }, { "150%", 1.5 }, { "200%", 2 } };

QPushButton* toolButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Off, so a focused button does not become the dialog's default and take the Enter key.
    button->setAutoDefault(false);
    return button;
}

} // namespace

PreviewWindow::PreviewWindow(const ReportDocument& document, QWidget* parent)
    : QDialog(parent)
    , pages_(document.pages())
{
    setObjectName(QString::fromUtf8("PreviewWindow"));
    setWindowTitle(QString::fromUtf8("Report preview"));
    resize(900, 1000);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageView_ = new QLabel(scroll_);
    pageView_->setObjectName(QString::fromUtf8("Page"));
    pageView_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(pageView_);
    // Without pages, the label grows with the viewport so the wrapped message fills it. With
    // pages, renderPage sizes the label to the image, and scroll bars appear when the image is
    // larger than the viewport.
    scroll_->setWidgetResizable(!pages_);
    scroll_->viewport()->installEventFilter(this);
    layout->addWidget(scroll_, 1);
    status_ = new QStatusBar(this);
    status_->setObjectName(QString::fromUtf8("StatusLine"));
    status_->setSizeGripEnabled(false);
    layout->addWidget(status_);
    // pages_ is null when the document failed; the status line then shows the problem instead of a
    // notice.
    if (!pages_) {
        showProblem(QString::fromStdString(document.problem()));
        return;
    }
    status_->showMessage(QString::fromStdString(document.notice()));
    // At this point the viewport does not have its final size yet; a fitting zoom is redone when
    // eventFilter sees the viewport resize.
    showPage(0);
}

QWidget* PreviewWindow::buildToolBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    first_ = toolButton(QString::fromUtf8("|<"), "FirstPage", bar);
    previous_ = toolButton(QString::fromUtf8("<"), "PreviousPage", bar);
    pageNumber_ = new QLabel(bar);
    pageNumber_->setObjectName(QString::fromUtf8("PageNumber"));
    next_ = toolButton(QString::fromUtf8(">"), "NextPage", bar);
    last_ = toolButton(QString::fromUtf8(">|"), "LastPage", bar);
    zoom_ = new QComboBox(bar);
    zoom_->setObjectName(QString::fromUtf8("Zoom"));
    // Each entry's factor is stored as item data, which zoomFactor and eventFilter read back.
    for (const auto& [text, factor] : kZooms)
        zoom_->addItem(QString::fromLatin1(text), factor);
    print_ = toolButton(QString::fromUtf8("Print…"), "Print", bar);
    exportPdf_ = toolButton(QString::fromUtf8("Export PDF…"), "ExportPdf", bar);
    auto* close = toolButton(QString::fromUtf8("Close"), "Close", bar);
    for (QWidget* w : std::initializer_list<QWidget*> { first_, previous_, pageNumber_, next_, last_, zoom_ })
        row->addWidget(w);
    row->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*> { print_, exportPdf_, close })
        row->addWidget(w);
    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    // Stepping past either end does no harm, because showPage clamps the index.
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(pages_ ? pages_->pageCount() - 1 : 0); });
    connect(zoom_, &QComboBox::currentIndexChanged, this, &PreviewWindow::renderPage);
    connect(print_, &QPushButton::clicked, this, &PreviewWindow::printPages);
    connect(exportPdf_, &QPushButton::clicked, this, &PreviewWindow::exportToPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Page Up and Page Down also go through showPage, so they stop at the first and last page and
    // do nothing when there are no pages.
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(page_ + 1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(page_ - 1); });
    return bar;
}

void PreviewWindow::showProblem(const QString& text)
{
    // Only the navigation, zoom and output controls are disabled; Close stays usable.
    for (QWidget* w :
        std::initializer_list<QWidget*> { first_, previous_, next_, last_, zoom_, print_, exportPdf_ })
        w->setEnabled(false);
    pageView_->setObjectName(QString::fromUtf8("Message"));
    pageView_->setWordWrap(true);
    pageView_->setText(text);
    status_->showMessage(text);
}

void PreviewWindow::showPage(int index)
{
    if (!pages_)
        return;
    // pageCount is at least 1, so the range is never empty; Previous on the first page asks for
    // -1, which becomes 0.
    page_ = std::clamp(index, 0, pages_->pageCount() - 1);
    const int count = pages_->pageCount();
    pageNumber_->setText(QString::fromUtf8("Page %1 of %2").arg(page_ + 1).arg(count));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    last_->setEnabled(page_ + 1 < count);
    renderPage();
}

double PreviewWindow::zoomFactor() const
{
    // At 96 dpi this is 96 / 72 / 10 ≈ 0.133.
    const double points = logicalDpiX() / 72.0 / 10; // screen pixels per tenth of a point
    const QSizeF page = pages_->pageSize() * points;
    const QSize room = scroll_->viewport()->size() - QSize(16, 16);
    const double chosen = zoom_->currentData().toDouble();
    // A fixed choice multiplies the physical scale, so 100% shows the page at its printed size as
    // far as the logical dpi is right.
    if (chosen > 0)
        return chosen * points;
    // Example at 96 dpi: the portrait page is 793.7 × 1122.5 pixels. With 800 × 1000 of room, the
    // width ratio is 800 / 793.7 ≈ 1.008 and the height ratio is 1000 / 1122.5 ≈ 0.891. Page width
    // uses 1.008 and whole page uses the smaller 0.891. Either ratio is multiplied back by points
    // to give pixels per page unit.
    const double width = room.width() / page.width();
    return chosen < 0 ? width * points : std::min(width, room.height() / page.height()) * points;
}

void PreviewWindow::renderPage()
{
    if (!pages_)
        return;
    // The 0.01 floor and the 1×1 minimum keep the image valid when the viewport is tiny and the
    // room comes out negative.
    const QSizeF size = pages_->pageSize() * std::max(zoomFactor(), 0.01);
    QImage image(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // paint scales the whole page to the image's rectangle, so the image size alone sets the zoom.
    pages_->paint(painter, QRectF(image.rect()), page_);
    painter.end();
    pageView_->setPixmap(QPixmap::fromImage(image));
    pageView_->resize(image.size());
}

// The window's own resize comes before its layout sizes the scroll area, so
// the room is read where it changes: on the scroll area's viewport.
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Fixed zooms are positive and keep their size on resize; only the fitting choices, 0 and -1,
    // re-render.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && pages_
        && zoom_->currentData().toDouble() <= 0)
        renderPage();
    return QDialog::eventFilter(watched, event);
}

void PreviewWindow::printPages()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pages_->pageLayout());
    // Full page, so paperRect covers the whole sheet; the pages draw their own margins, and
    // pageLayout has none.
    printer.setFullPage(true);
    printer.setFromTo(1, pages_->pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pages_->pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog's page numbers are 1-based and 0 when every page was chosen. For example, 2 to 4
    // becomes indices 1 to 3, and 0 to 0 becomes 0 to count - 1.
    const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int to = printer.toPage() > 0 ? printer.toPage() - 1 : pages_->pageCount() - 1;
    QPainter painter;
    if (!painter.begin(&printer)) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8("The printer cannot be used."));
        return;
    }
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        // The device-pixel paper rectangle maps the page onto the whole sheet at the printer's
        // resolution.
        pages_->paint(painter, printer.paperRect(QPrinter::DevicePixel), page);
    }
    painter.end();
    status_->showMessage(QString::fromUtf8("Printed pages %1 to %2.").arg(from + 1).arg(to + 1));
}

void PreviewWindow::exportToPdf()
{
    // The title is UTF-8, as planReport builds it.
    const QString suggested = QString::fromStdString(pages_->plan().title) + QString::fromUtf8(".pdf");
    const QString fileName = QFileDialog::getSaveFileName(
        this, QString::fromUtf8("Export PDF"), suggested, QString::fromUtf8("PDF files (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    if (!exportPdf(*pages_, fileName)) {
        QMessageBox::warning(
            this, windowTitle(), QString::fromUtf8("Cannot create file \"%1\".").arg(fileName));
        return;
    }
    status_->showMessage(
        QString::fromUtf8("Exported %1 pages to %2.").arg(pages_->pageCount()).arg(fileName));
}

} // namespace dravik
