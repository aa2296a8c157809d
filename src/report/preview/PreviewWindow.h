#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStatusBar;

namespace dravik {

class ReportDocument;
class ReportPages;

// The modal print-preview window: one page at a time, page navigation, zoom,
// Print through the system's print dialog and "Export PDF…".
class PreviewWindow : public QDialog {
    Q_OBJECT

public:
    // `document` must outlive the window.
    explicit PreviewWindow(const ReportDocument& document, QWidget* parent = nullptr);

    int currentPage() const { return page_; }
    void showPage(int index);

protected:
    // A fitting zoom follows the page's room: at the first show as after a resize.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolBar();
    void showProblem(const QString& text);
    void renderPage();
    double zoomFactor() const;
    void printPages();
    void exportToPdf();

    const ReportPages* pages_;
    int page_ = 0;
    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
    QLabel* pageNumber_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* exportPdf_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageView_ = nullptr;
    QStatusBar* status_ = nullptr;
};

} // namespace dravik
