#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

// A group of exclusive choices in an etched frame with a caption on its top
// edge, laid out in columns; at most one item is selected. Only the selected
// item is a tab stop; the arrow keys move between items.
class RadioGroup : public QWidget {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, int columns, const QStringList& items, QWidget* parent);

    QString caption() const { return caption_; }
    // -1 when nothing is selected.
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* button(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeButtons();
    void updateTabStops();

    QString caption_;
    int columns_;
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
};
