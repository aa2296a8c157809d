#pragma once

#include <QHeaderView>

// The grid's indicator column. Every row has the header's default height and
// the grid scrolls a whole row at a time, so the rows on screen follow from
// the scroll offset alone: painting never asks the toolkit where a row lies,
// which after rows were added costs a pass over every row.
class RowIndicatorHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit RowIndicatorHeader(QWidget* parent = nullptr);

    // The grid fixes the column's width; the toolkit's measure of it would
    // visit rows to no purpose.
    QSize sizeHint() const override;

    // The rows [first, last] that lie at least partly on screen; last < first when none.
    int firstRowShown() const;
    int lastRowShown() const;
    // Whether the row would lie wholly below the screen.
    bool belowScreen(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintRow(QPainter& painter, const QRect& rect, int row) const;
};
