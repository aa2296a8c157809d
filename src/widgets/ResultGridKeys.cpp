// The keys the result grid handles itself.
#include "widgets/ResultGrid.h"

#include "widgets/DeleteQuestion.h"
#include "widgets/GridRules.h"
#include "widgets/ResultGridDelegate.h"
#include "widgets/ResultGridModel.h"
#include "workbench/ClientDataSet.h"

#include <QKeyEvent>

namespace {

} // namespace

// Ctrl changes most keys' meaning: Up and Page Up give the first row on screen, Down and Page Down
// give the last, and Home and End give the first and last row of the result set instead of a
// column. Plain Delete and every unlisted key give none and go to the view or the editor.
ResultGrid::Key ResultGrid::keyOf(const QKeyEvent& event)
{
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_Up:
        return ctrl ? Key::firstVisibleRow : Key::up;
    case Qt::Key_Down:
        return ctrl ? Key::lastVisibleRow : Key::down;
    case Qt::Key_PageUp:
        return ctrl ? Key::firstVisibleRow : Key::pageUp;
    case Qt::Key_PageDown:
        return ctrl ? Key::lastVisibleRow : Key::pageDown;
    case Qt::Key_Home:
        return ctrl ? Key::firstRow : Key::firstColumn;
    case Qt::Key_End:
        return ctrl ? Key::lastRow : Key::lastColumn;
    case Qt::Key_Tab:
        return Key::nextCell;
    case Qt::Key_Backtab:
        return Key::priorCell;
    case Qt::Key_Insert:
        return Key::insertRow;
    case Qt::Key_Delete:
        return ctrl ? Key::deleteRow : Key::none;
    case Qt::Key_Escape:
        return Key::escape;
    case Qt::Key_F2:
        return Key::editCell;
    default:
        return Key::none;
    }
}

void ResultGrid::keyPressEvent(QKeyEvent* event)
{
    dravik::ClientDataSet* result = dataSet();
    // perform dereferences dataSet() without a check, so this guard must stay ahead of it.
    if (!result || !result->active())
        return QTableView::keyPressEvent(event);
    if (const Key key = keyOf(*event); key != Key::none) {
        // The event is accepted before the action runs, so it is consumed whether or not the
        // action throws.
        event->accept();
        return run([&] { perform(key); });
    }
    // A printable character the cell's field rejects is swallowed here, so the view never opens an
    // editor for it.
    if (refusesTyping(*event))
        return event->accept();
    QTableView::keyPressEvent(event);
}

void ResultGrid::perform(Key key)
{
    dravik::ClientDataSet& result = *dataSet();
    // Counts whole rows on screen: first 10 and last 29 give 20. Paging moves at least one row
    // even when none fit.
    const int visibleRows = lastVisibleRow() - firstVisibleRow() + 1;
    const auto current = static_cast<int>(result.currentIndex());
    switch (key) {
    case Key::up:
        return moveUp();
    case Key::down:
        return moveDown();
    case Key::pageUp:
        return moveBy(-std::max(visibleRows, 1));
    case Key::pageDown:
        return moveBy(std::max(visibleRows, 1));
    case Key::firstColumn:
        return moveToColumn(0);
    case Key::lastColumn:
        return moveToColumn(model_->columnCount() - 1);
    case Key::firstRow:
        return result.first();
    case Key::lastRow:
        return result.last();
    case Key::nextCell:
        return moveToCell(1);
    case Key::priorCell:
        return moveToCell(-1);
    case Key::insertRow:
        return result.insert();
    case Key::deleteRow:
        // The question is asked only when there is a row. A set question replaces the default box,
        // and a refusal leaves the row in place.
        if (!result.isEmpty() && (askDelete_ ? askDelete_() : askDeleteRecord(this)))
            result.deleteRow();
        return;
    case Key::firstVisibleRow:
        // A relative move: with the current row at 25 and the first row on screen at 10, this is
        // moveBy(-15).
        return moveBy(firstVisibleRow() - current);
    case Key::lastVisibleRow:
        return moveBy(lastVisibleRow() - current);
    case Key::escape:
        return result.cancel();
    case Key::editCell:
        // F2 opens an editor only if none is already open and the model's flags mark the current
        // cell editable.
        if (!delegate_->openEditor() && (model_->flags(currentIndex()) & Qt::ItemIsEditable))
            edit(currentIndex());
        return;
    case Key::none:
        return;
    }
}

// A new row nothing was put into, nor typed for.
bool ResultGrid::newRowUnchanged() const
{
    const dravik::ClientDataSet& result = *dataSet();
    // Text typed into the editor counts as a change even before it reaches the field.
    return result.state() == dravik::ClientDataSet::State::insert && !result.modified() && !hasTypedInput();
}

// On the last row it appends, unless that is a new row still unchanged. A new
// unchanged row elsewhere goes, and the row shown below it becomes current.
void ResultGrid::moveDown()
{
    dravik::ClientDataSet& result = *dataSet();
    // An empty set counts as being on the last row, so Down appends there; with 5 rows, index 4 is
    // last.
    const bool last = result.isEmpty() || result.currentIndex() + 1 >= result.recordCount();
    if (newRowUnchanged())
        return last ? void() : result.cancel();
    if (!last)
        return moveBy(1);
    // A set that cannot be modified gets no new row; next() is called instead.
    if (result.canModify())
        result.append();
    else
        result.next();
}

// On a new, unchanged last row it drops that row.
void ResultGrid::moveUp()
{
    dravik::ClientDataSet& result = *dataSet();
    // Only the last row qualifies: with 5 rows, the current index must be 4.
    if (newRowUnchanged() && result.currentIndex() + 1 == result.recordCount())
        return result.cancel();
    moveBy(-1);
}

void ResultGrid::moveBy(int rows)
{
    dataSet()->moveBy(rows);
}

// The next or previous cell; past the end of a row, on to the next or previous
// row as Down and Up go there.
void ResultGrid::moveToCell(int step)
{
    const int columns = model_->columnCount();
    // With 4 columns, Tab from column 3 gives 4, which is out of range, so the row changes
    // instead.
    const int column = currentIndex().column() + step;
    if (column >= 0 && column < columns)
        return moveToColumn(column);
    const dravik::ClientDataSet& result = *dataSet();
    const std::size_t row = result.currentIndex();
    const std::size_t count = result.recordCount();
    if (step > 0)
        moveDown();
    else
        moveUp();
    // The column wraps only if the row or the row count changed; Shift+Tab on the first row, where
    // Up moves nowhere, stays in column 0.
    if (result.currentIndex() != row || result.recordCount() != count)
        moveToColumn(step > 0 ? 0 : columns - 1);
}

void ResultGrid::moveToColumn(int column)
{
    const dravik::ClientDataSet* result = dataSet();
    // lastColumn on a set with no fields passes -1, which stops here.
    if (!result || result->isEmpty() || column < 0 || column >= model_->columnCount())
        return;
    // The cell is taken at the result set's current row, not the view's, so the view lines up with
    // the set.
    const QModelIndex cell = model_->index(static_cast<int>(result->currentIndex()), column);
    setCurrentIndex(cell);
    scrollTo(cell);
}

int ResultGrid::firstVisibleRow() const
{
    // rowAt gives -1 where no row is at the top, as in an empty view.
    return std::max(rowAt(0), 0);
}

// The last row shown whole (or the only one partly shown).
int ResultGrid::lastVisibleRow() const
{
    const int height = viewport()->height();
    // With a 100 px viewport and 30 px rows from 0, rowAt(99) is row 3. That row ends at 120, so
    // it drops to row 2.
    int last = rowAt(height - 1);
    if (last < 0)
        last = model_->rowCount() - 1;
    if (last > firstVisibleRow() && rowViewportPosition(last) + rowHeight(last) > height)
        --last;
    // An empty model gives -1 above, clamped to 0.
    return std::max(last, 0);
}

// A character the current cell's field does not accept is not taken.
bool ResultGrid::refusesTyping(const QKeyEvent& event) const
{
    const QString text = event.text();
    // Empty or control text goes on to the view, and so does a key with no current cell.
    if (text.isEmpty() || !text.at(0).isPrint() || !currentIndex().isValid())
        return false;
    const dravik::FieldType type
        = dataSet()->fieldDefs()[static_cast<std::size_t>(currentIndex().column())].type;
    // Only the first character is checked, using the grid's decimal separator.
    return !dravik::fieldAcceptsCharacter(type, text.toUcs4().value(0), dravik::kGridDecimalSeparator);
}
