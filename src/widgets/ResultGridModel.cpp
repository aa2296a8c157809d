/*
 * Adapts a ClientDataSet to a Qt table model. The constructor registers the model as the set's
 * observer and the destructor removes it. Most of the set's notifications become the matching Qt
 * begin and end row call, data or header change, or reset. Cell text and field names are read from
 * the set on each request and converted through the code page, and storeText sends typed text back
 * through it. changing_ stays raised between each begin and end of a row change. The signals
 * opened, currentRowMoved and pendingInputWanted carry the set's opening, current-row moves and
 * pre-post requests to the grid.
 */
#include "widgets/ResultGridModel.h"

#include "platform/CodePage.h"
#include "widgets/GridIndicator.h"
#include "widgets/GridRules.h"

ResultGridModel::ResultGridModel(
    dravik::ClientDataSet& dataSet, const dravik::CodePage& codePage, QObject* parent)
    : QAbstractTableModel(parent)
    , dataSet_(dataSet)
    , codePage_(codePage)
{
    dataSet_.addObserver(this);
}

ResultGridModel::~ResultGridModel()
{
    dataSet_.removeObserver(this);
}

QString ResultGridModel::toText(std::string_view bytes) const
{
    return QString::fromStdString(codePage_.toUtf8(bytes));
}

std::string ResultGridModel::toBytes(const QString& text) const
{
    return codePage_.fromUtf8(text.toStdString());
}

int ResultGridModel::rowCount(const QModelIndex& parent) const
{
    // An inactive set reports no rows, so a closed result set shows an empty view rather than
    // stale rows.
    return parent.isValid() || !dataSet_.active() ? 0 : static_cast<int>(dataSet_.recordCount());
}

int ResultGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataSet_.active() ? 0 : static_cast<int>(dataSet_.fieldCount());
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const
{
    // checkIndex turns away an index from another model or one out of range, such as one kept
    // across a reset.
    if (!index.isValid() || !checkIndex(index))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto field = static_cast<std::size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit share the text, so an opened editor starts with exactly what the cell
        // showed.
        return toText(dataSet_.displayText(row, field));
    case Qt::TextAlignmentRole: {
        const bool number = dravik::isNumericType(dataSet_.fieldDefs()[field].type);
        // Numeric fields are right-aligned, all others left-aligned, both centred vertically.
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DecorationRole ? indicator(section) : QVariant();
    if (role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return toText(dataSet_.fieldDefs()[static_cast<std::size_t>(section)].name);
}

QVariant ResultGridModel::indicator(int row) const
{
    // Only the current row gets an indicator; with current index 3, rows 0 to 2 and 4 onward
    // return an empty variant.
    if (!dataSet_.active() || dataSet_.isEmpty() || row != static_cast<int>(dataSet_.currentIndex()))
        return {};
    switch (dataSet_.state()) {
    case dravik::ClientDataSet::State::edit:
        return gridIndicator(GridIndicator::editing);
    case dravik::ClientDataSet::State::insert:
        return gridIndicator(GridIndicator::inserting);
    default:
        return gridIndicator(GridIndicator::current);
    }
}

Qt::ItemFlags ResultGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index))
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool editable
        = dravik::gridCellEditable(dataSet_.fieldDefs()[static_cast<std::size_t>(index.column())]);
    return editable ? flags | Qt::ItemIsEditable : flags;
}

bool ResultGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A read-only cell or a non-edit role is refused before any edit of the row starts.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The exception is caught here so it does not leave through Qt's setData call; false tells the
    // view nothing was stored, and with no sink set the error is dropped.
    try {
        storeText(index, value.toString());
        return true;
    } catch (...) {
        if (errorSink_)
            errorSink_(std::current_exception());
        return false;
    }
}

void ResultGridModel::storeText(const QModelIndex& index, const QString& text)
{
    // The grid edits the current row only: its editor opens there.
    if (!(flags(index) & Qt::ItemIsEditable) || index.row() != static_cast<int>(dataSet_.currentIndex()))
        return;
    // The row enters the edit state before its field takes the new bytes.
    dataSet_.edit();
    dataSet_.field(static_cast<std::size_t>(index.column())).setText(toBytes(text));
}

void ResultGridModel::resetAll()
{
    // changing_ covers the reset as well. moving_ is cleared because a reset arriving between
    // recordMoving and recordMoved would otherwise end a move Qt no longer has open.
    changing_ = true;
    beginResetModel();
    moving_ = false;
    endResetModel();
    changing_ = false;
}

void ResultGridModel::dataSetOpened()
{
    resetAll();
    emit opened();
    // Emitted after opened, so the grid has built its columns before it goes to the current row.
    emit currentRowMoved(static_cast<int>(dataSet_.currentIndex()));
}

void ResultGridModel::dataSetClosed()
{
    resetAll();
}

void ResultGridModel::recordsReset()
{
    resetAll();
    emit currentRowMoved(static_cast<int>(dataSet_.currentIndex()));
}

void ResultGridModel::recordsAppending(std::size_t first, std::size_t last)
{
    changing_ = true;
    // changing_ stays raised until recordsAppended closes the insert.
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
}

void ResultGridModel::recordsAppended(std::size_t, std::size_t)
{
    endInsertRows();
    changing_ = false;
}

// Every row reads anew without a reset: the view keeps its sections and
// scroll position, so this costs the same at any row count.
void ResultGridModel::recordsReordered()
{
    const int rows = rowCount();
    if (rows == 0 || columnCount() == 0)
        return;
    emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1), { Qt::DisplayRole, Qt::EditRole });
    emit headerDataChanged(Qt::Vertical, 0, rows - 1);
}

void ResultGridModel::recordInserting(std::size_t position)
{
    changing_ = true;
    beginInsertRows({}, static_cast<int>(position), static_cast<int>(position));
}

void ResultGridModel::recordInserted(std::size_t)
{
    endInsertRows();
    changing_ = false;
}

void ResultGridModel::recordRemoving(std::size_t position)
{
    changing_ = true;
    beginRemoveRows({}, static_cast<int>(position), static_cast<int>(position));
}

void ResultGridModel::recordRemoved(std::size_t)
{
    endRemoveRows();
    changing_ = false;
}

// Qt counts the destination before the move: moving down, the row goes before
// the one now after `to`.
void ResultGridModel::recordMoving(std::size_t from, std::size_t to)
{
    const int source = static_cast<int>(from);
    // Moving row 2 to 5 gives destination 6; moving row 5 to 2 gives 2.
    const int destination = static_cast<int>(to > from ? to + 1 : to);
    changing_ = true;
    // beginMoveRows returns false for a move Qt rejects, such as one onto the row's own place;
    // recordMoved then skips endMoveRows.
    moving_ = beginMoveRows({}, source, source, {}, destination);
}

void ResultGridModel::recordMoved(std::size_t, std::size_t)
{
    if (moving_)
        endMoveRows();
    moving_ = false;
    changing_ = false;
}

void ResultGridModel::currentRecordMoved(std::size_t from, std::size_t to)
{
    // After a removal the old row may be past the end (row 5 of 5 rows), so its header is
    // refreshed only while it exists.
    if (static_cast<int>(from) < rowCount())
        emit headerDataChanged(Qt::Vertical, static_cast<int>(from), static_cast<int>(from));
    rowChanged(static_cast<int>(to));
    emit currentRowMoved(static_cast<int>(to));
}

// A beginning edit changes no value, and an open editor must keep its text;
// an ending one may restore the row's values.
void ResultGridModel::editStateChanged()
{
    const int row = static_cast<int>(dataSet_.currentIndex());
    // While editing, only the header repaints, to switch the indicator.
    if (dataSet_.editing()) {
        if (row < rowCount())
            emit headerDataChanged(Qt::Vertical, row, row);
        return;
    }
    rowChanged(row);
}

void ResultGridModel::fieldChanged(std::size_t field)
{
    const QModelIndex cell = index(static_cast<int>(dataSet_.currentIndex()), static_cast<int>(field));
    // Only the current row's cell of that field is reported as changed.
    emit dataChanged(cell, cell, { Qt::DisplayRole, Qt::EditRole });
}

void ResultGridModel::updateRecord()
{
    // The grid answers this by putting text still in an open editor into its field before the post
    // checks the row.
    emit pendingInputWanted();
}

// The row's cells and its indicator read anew.
void ResultGridModel::rowChanged(int row)
{
    // The guard covers an empty set, no columns, and a row index the view has not yet learned
    // about.
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), { Qt::DisplayRole, Qt::EditRole });
    emit headerDataChanged(Qt::Vertical, row, row);
}
