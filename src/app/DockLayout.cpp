/*
 * Docking layout: entries_ keeps each item with its edge and extent in insertion order, and
 * setGeometry carves the contents rectangle edge by edge with cut, storing the leftover in
 * fillRect_ for the fill items. dragSplitter reads fillRect_ to limit how far a region may grow,
 * so it relies on an earlier setGeometry, and calls activate so the next drag sees the new layout.
 * Hidden items take no room in either step. The layout owns its items and deletes them when
 * destroyed; takeAt hands one back to the caller.
 */
#include "app/DockLayout.h"

#include <QWidget>
#include <algorithm>

namespace {

bool isVertical(Dock dock)
{
    return dock == Dock::Top || dock == Dock::Bottom;
}

void place(QLayoutItem* item, const QRect& rect)
{
    // Widgets go exactly where they are docked, whatever their size hints say.
    if (QWidget* widget = item->widget())
        widget->setGeometry(rect);
    else
        item->setGeometry(rect);
}

// Cuts a region of the given extent off one edge of area and returns it.
QRect cut(QRect& area, Dock dock, int extent)
{
    // The extent is clamped to what remains: with 100 pixels of height left, a Top extent of 150
    // takes 100 and later regions on that axis get zero size.
    const int size = std::clamp(extent, 0, isVertical(dock) ? area.height() : area.width());
    QRect region = area;
    switch (dock) {
    case Dock::Top:
        region.setHeight(size);
        area.setTop(area.top() + size);
        break;
    case Dock::Bottom:
        // QRect::bottom is top + height - 1, hence the +1: with bottom 99 and size 20 the region
        // starts at 80 and the area then ends at 79.
        region.setTop(area.bottom() + 1 - size);
        area.setBottom(area.bottom() - size);
        break;
    case Dock::Left:
        region.setWidth(size);
        area.setLeft(area.left() + size);
        break;
    case Dock::Right:
        region.setLeft(area.right() + 1 - size);
        area.setRight(area.right() - size);
        break;
    // setGeometry never cuts for Fill; here it would return the whole area and cut nothing.
    case Dock::Fill:
        break;
    }
    return region;
}

} // namespace

DockLayout::DockLayout(QWidget* parent)
    : QLayout(parent)
{
    // No margins or spacing, so docked regions touch the widget's edges and each other.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

DockLayout::~DockLayout()
{
    for (Entry& entry : entries_)
        delete entry.item;
}

void DockLayout::addWidget(QWidget* widget, Dock dock, int extent)
{
    addChildWidget(widget);
    // The QWidgetItem belongs to this layout; addChildWidget reparents the widget to the layout's
    // widget.
    entries_.push_back({ new QWidgetItem(widget), dock, extent });
    invalidate();
}

void DockLayout::addItem(QLayoutItem* item)
{
    // Items added through the plain QLayout interface become fill regions with no extent.
    entries_.push_back({ item, Dock::Fill, 0 });
}

QLayoutItem* DockLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? entries_[static_cast<size_t>(index)].item : nullptr;
}

QLayoutItem* DockLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = entries_[static_cast<size_t>(index)].item;
    // Ownership passes to the caller, and later entries shift down one index.
    entries_.erase(entries_.begin() + index);
    return item;
}

int DockLayout::count() const
{
    return static_cast<int>(entries_.size());
}

DockLayout::Entry* DockLayout::find(const QWidget* widget)
{
    auto it = std::find_if(entries_.begin(), entries_.end(),
        [widget](const Entry& entry) { return entry.item->widget() == widget; });
    return it == entries_.end() ? nullptr : &*it;
}

const DockLayout::Entry* DockLayout::find(const QWidget* widget) const
{
    return const_cast<DockLayout*>(this)->find(widget);
}

int DockLayout::extent(const QWidget* widget) const
{
    const Entry* entry = find(widget);
    return entry ? entry->extent : 0;
}

void DockLayout::setExtent(const QWidget* widget, int extent)
{
    if (Entry* entry = find(widget)) {
        // Negative extents are stored as 0.
        entry->extent = std::max(0, extent);
        invalidate();
    }
}

int DockLayout::fillRoom(Dock along) const
{
    return isVertical(along) ? fillRect_.height() : fillRect_.width();
}

int DockLayout::dragSplitter(const QWidget* splitter, int delta)
{
    const Entry* self = find(splitter);
    if (!self)
        return 0;
    // The splitter resizes the nearest visible region docked before it on its edge.
    Entry* target = nullptr;
    // Only entries before the splitter count, and the last visible one docked on the same edge
    // wins.
    for (Entry* entry = entries_.data(); entry != self; ++entry) {
        if (entry->dock == self->dock && !entry->item->isEmpty())
            target = entry;
    }
    if (!target)
        return 0;
    // Top and Left regions grow when the splitter moves right or down; Bottom and Right regions
    // shrink.
    const int sign = self->dock == Dock::Top || self->dock == Dock::Left ? 1 : -1;
    // A region already below the minimum may keep that size, but a drag cannot make it smaller
    // still.
    const int smallest = std::min(kMinimumExtent, target->extent);
    // Growth is limited to the fill room beyond kMinimumExtent: extent 100 with 250 pixels of fill
    // room gives at most 320.
    const int largest = target->extent + std::max(0, fillRoom(self->dock) - kMinimumExtent);
    const int wanted = std::clamp(target->extent + sign * delta, smallest, largest);
    // moved is measured in screen direction: a Bottom region of 100 dragged by +40 becomes 60, and
    // moved is +40.
    const int moved = (wanted - target->extent) * sign;
    target->extent = wanted;
    invalidate();
    // Applying the new extent at once keeps fillRect_ current for the next mouse move.
    activate();
    return moved;
}

QSize DockLayout::sizeHint() const
{
    QSize hint(0, 0);
    for (const Entry& entry : entries_) {
        // Fill items add their own hint; docked regions add their extent along one axis only.
        if (entry.dock == Dock::Fill)
            hint += entry.item->sizeHint();
        else if (isVertical(entry.dock))
            hint.rheight() += entry.extent;
        else
            hint.rwidth() += entry.extent;
    }
    const QMargins m = contentsMargins();
    return hint + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Regions may be squeezed to nothing, as the window allows any size.
QSize DockLayout::minimumSize() const
{
    return { 0, 0 };
}

void DockLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QRect area = contentsRect();
    // Edges are handled in this fixed order whatever the insertion order, so top and bottom
    // regions span the full width and left and right ones only the height left between them.
    for (Dock dock : { Dock::Top, Dock::Bottom, Dock::Left, Dock::Right }) {
        for (const Entry& entry : entries_) {
            if (entry.dock == dock && !entry.item->isEmpty())
                place(entry.item, cut(area, dock, entry.extent));
        }
    }
    // Kept for fillRoom, which limits splitter drags.
    fillRect_ = area;
    for (const Entry& entry : entries_) {
        // Every visible fill item gets the same rectangle, so several fill items overlap.
        if (entry.dock == Dock::Fill && !entry.item->isEmpty())
            place(entry.item, area);
    }
}
