#include "widgets/ResultGrid.h"

#include "widgets/DeleteQuestion.h"
#include "widgets/GridRules.h"
#include "widgets/ResultGridDelegate.h"
#include "widgets/ResultGridModel.h"
#include "widgets/RowIndicatorHeader.h"
#include "workbench/ClientDataSet.h"
#include "workbench/DataSetError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace {

constexpr int kIndicatorWidth = 12;

} // namespace

ResultGrid::ResultGrid(QWidget* parent)
    : QTableView(parent)
{
    delegate_ = new ResultGridDelegate(
        [this](int column, char32_t character) {
            const dravik::ClientDataSet* result = dataSet();
            return !result || column >= static_cast<int>(result->fieldCount())
                || dravik::fieldAcceptsCharacter(result->fieldDefs()[static_cast<std::size_t>(column)].type,
                    character, dravik::kGridDecimalSeparator);
        },
        [](const QKeyEvent& event) {
            const Key key = keyOf(event);
            return key != Key::none && key != Key::firstColumn && key != Key::lastColumn;
        },
        this);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(AnyKeyPressed | DoubleClicked | EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setShowGrid(true);
    indicator_ = new RowIndicatorHeader(this);
    setVerticalHeader(indicator_);
    setVerticalScrollMode(ScrollPerItem);
    indicator_->setHighlightSections(false);
    indicator_->setFixedWidth(kIndicatorWidth);
    disconnect(indicator_, SIGNAL(sectionCountChanged(int, int)), this, SLOT(rowCountChanged(int, int)));
    connect(indicator_, &QHeaderView::sectionCountChanged, this, &ResultGrid::rowsCounted);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    connect(delegate_, &ResultGridDelegate::typingStarted, this, [this] {
        run([this] {
            if (dataSet())
                dataSet()->edit();
        });
    });
    connect(qApp, &QApplication::focusChanged, this, &ResultGrid::focusMoved);
}

ResultGrid::~ResultGrid()
{
    setModel(nullptr);
}

void ResultGrid::setDataSet(dravik::ClientDataSet* dataSet, const dravik::CodePage* codePage)
{
    setModel(nullptr);
    model_.reset();
    if (!dataSet || !codePage)
        return;
    model_ = std::make_unique<ResultGridModel>(*dataSet, *codePage);
    model_->setErrorSink(
        [this](std::exception_ptr error) { run([error] { std::rethrow_exception(error); }); });
    setModel(model_.get());
    connect(model_.get(), &ResultGridModel::opened, this, &ResultGrid::makeColumns);
    connect(model_.get(), &ResultGridModel::currentRowMoved, this, &ResultGrid::followCurrentRow);
    connect(model_.get(), &ResultGridModel::pendingInputWanted, this, &ResultGrid::commitPendingInput);
    if (dataSet->active()) {
        makeColumns();
        followCurrentRow();
    }
}

dravik::ClientDataSet* ResultGrid::dataSet() const
{
    return model_ ? &model_->dataSet() : nullptr;
}

bool ResultGrid::hasTypedInput() const
{
    return delegate_->openEditor() && delegate_->typed();
}

void ResultGrid::run(const std::function<void()>& action)
{
    const auto focusingRequired = [&] {
        try {
            action();
        } catch (const dravik::ERequiredFieldError& error) {
            moveToColumn(static_cast<int>(error.fieldIndex()));
            throw;
        }
    };
    if (guard_)
        return guard_(focusingRequired);
    try {
        focusingRequired();
    } catch (const std::exception& error) {
        QMessageBox::critical(this, QCoreApplication::applicationName(), QString::fromUtf8(error.what()));
    }
}

// Rows added below a full screen leave the rows on screen, and how many fit,
// as they were: only the scroll bar's end moves. The toolkit's own answer
// lays out and paints everything again, and asks where the top row lies,
// which after rows were added costs a pass over every row.
void ResultGrid::rowsCounted(int before, int now)
{
    if (now > before && before > 0 && isVisible() && indicator_->belowScreen(before)) {
        QScrollBar* bar = verticalScrollBar();
        bar->setMaximum(bar->maximum() + (now - before));
    } else {
        rowCountChanged(before, now);
    }
}

// Columns anew from the fields of the result just opened.
void ResultGrid::makeColumns()
{
    const QFontMetrics cells(font());
    const QFontMetrics titles(horizontalHeader()->font());
    // Qt visits every row when the row height is set, even to the height it has.
    if (const int rowHeight = cells.height() + 3; verticalHeader()->defaultSectionSize() != rowHeight)
        verticalHeader()->setDefaultSectionSize(rowHeight);
    const int zero = cells.horizontalAdvance(QLatin1Char('0'));
    const std::vector<dravik::FieldDef>& fields = dataSet()->fieldDefs();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int title = titles.horizontalAdvance(model_->toText(fields[i].name));
        // Qt's fonts report no overhang.
        setColumnWidth(
            static_cast<int>(i), dravik::gridColumnWidth(zero, 0, dravik::displayWidth(fields[i]), title));
    }
    followCurrentRow();
}

// The view's current cell goes to the result set's current row, in the same column.
void ResultGrid::followCurrentRow()
{
    const dravik::ClientDataSet* result = dataSet();
    if (!result || !result->active() || result->isEmpty() || model_->columnCount() == 0)
        return;
    const int row = static_cast<int>(result->currentIndex());
    const int column
        = std::clamp(currentIndex().isValid() ? currentIndex().column() : 0, 0, model_->columnCount() - 1);
    const QModelIndex cell = model_->index(row, column);
    following_ = true;
    if (cell != currentIndex())
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    following_ = false;
    scrollTo(cell);
}

// A move of the view to another row is a move of the result set, which
// finishes the row's edit first: that puts typed text into its field, once.
// Qt's own commit on a row change would come again, or, while a row is being
// removed, put the editor's text into the row that takes its place.
void ResultGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    dravik::ClientDataSet* result = dataSet();
    const bool userMove
        = !following_ && model_ && !model_->changingRows() && result && result->active() && current.isValid();
    if (userMove) {
        const auto row = static_cast<std::int64_t>(current.row());
        const auto had = static_cast<std::int64_t>(result->currentIndex());
        if (row != had)
            run([&] { result->moveBy(static_cast<int>(row - had)); });
        followCurrentRow();
    }
    // A failed move brought the view back already.
    if (currentIndex() != current)
        return;
    const QScopedValueRollback<bool> leaving(leavingRow_, current.row() != previous.row());
    QTableView::currentChanged(current, previous);
}

// What the user typed goes into its field before the row is posted; a value the
// field cannot take fails the post, and the editor stays open.
void ResultGrid::commitPendingInput()
{
    QLineEdit* editor = delegate_->openEditor();
    if (!editor || !delegate_->typed())
        return;
    if (valueMayGoIn(editor->text()))
        model_->storeText(currentIndex(), editor->text());
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool ResultGrid::valueMayGoIn(const QString& text)
{
    if (!valueCheck_)
        return true;
    const QScopedValueRollback<bool> checking(checking_, true);
    return valueCheck_(text);
}

void ResultGrid::commitData(QWidget* editor)
{
    // An editor opened but not typed into leaves the row as it was; the editor
    // losing its focus to the check's question is no commit.
    if (!checking_ && !leavingRow_ && editor == delegate_->openEditor() && delegate_->typed()
        && valueMayGoIn(delegate_->openEditor()->text()))
        QTableView::commitData(editor);
}

void ResultGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The question of the value check took the editor's focus: whoever asked closes it.
    if (checking_)
        return;
    const bool typed = delegate_->typed();
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool prior = hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, next || prior ? QAbstractItemDelegate::NoHint : hint);
    if (hint == QAbstractItemDelegate::RevertModelCache && !typed)
        run([this] { dataSet()->cancel(); });
    if (next || prior)
        run([&] { moveToCell(next ? 1 : -1); });
}

// Leaving the grid for another control of the window drops a new row that was
// never changed; the editor itself puts its text into the field as it loses focus.
void ResultGrid::focusMoved(QWidget* from, QWidget* to)
{
    const auto inside
        = [this](const QWidget* widget) { return widget && (widget == this || isAncestorOf(widget)); };
    if (!inside(from) || inside(to) || !to || to->window() != window())
        return;
    if (dataSet() && newRowUnchanged())
        run([this] { dataSet()->cancel(); });
}
