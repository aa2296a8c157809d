#pragma once

#include <QLayout>
#include <vector>

enum class Dock { Top, Bottom, Left, Right, Fill };

// Arranges widgets by the edge they are docked to: all top regions are stacked
// downwards, then the bottom ones upwards, then the left ones from the left edge
// inwards, then the right ones, and the fill regions take what remains. Top and
// bottom regions keep their height, left and right ones their width.
class DockLayout : public QLayout {
    Q_OBJECT
public:
    explicit DockLayout(QWidget* parent = nullptr);
    ~DockLayout() override;

    // extent is the height of a top or bottom region, the width of a left or
    // right one; a fill region ignores it.
    void addWidget(QWidget* widget, Dock dock, int extent = 0);
    int extent(const QWidget* widget) const;
    void setExtent(const QWidget* widget, int extent);

    // Moves the edge between a splitter and the region docked before it on the
    // same side by delta pixels (towards the right or bottom when positive),
    // keeping both that region and the fill region at least kMinimumExtent wide.
    // Returns the distance actually moved.
    int dragSplitter(const QWidget* splitter, int delta);

    static constexpr int kMinimumExtent = 30;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        Dock dock;
        int extent;
    };

    Entry* find(const QWidget* widget);
    const Entry* find(const QWidget* widget) const;
    int fillRoom(Dock along) const;

    std::vector<Entry> entries_;
    QRect fillRect_;
};
