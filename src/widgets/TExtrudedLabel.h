#pragma once

#include "widgets/CaptionText.h"

#include <QWidget>

// A caption drawn in the label's text colour on a block of extruded layers,
// one pixel apart, whose colours run from the far colour to the near one. The
// label fits itself to its text whenever the caption, the font or the text
// options change, and fills its background with its window colour.
class TExtrudedLabel : public QWidget {
    Q_OBJECT
public:
    explicit TExtrudedLabel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    const dravik::CaptionTextOptions& textOptions() const { return options_; }
    void setTextOptions(const dravik::CaptionTextOptions& options);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Lines {
        QStringList texts; // as drawn, accelerator marks included
        std::vector<dravik::PixelSize> sizes; // as measured, without them
    };

    QFont drawingFont() const;
    Lines measure(const QFont& font) const;
    dravik::PixelSize extent() const;
    void fitToText();
    void drawLines(
        QPainter& painter, const Lines& lines, dravik::PixelPoint at, dravik::PixelSize extent) const;

    QString caption_;
    dravik::CaptionTextOptions options_;
};
