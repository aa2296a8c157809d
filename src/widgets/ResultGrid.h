#pragma once

#include <QAbstractItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>

class ResultGridDelegate;
class ResultGridModel;
class RowIndicatorHeader;

namespace dravik {
class ClientDataSet;
class CodePage;
} // namespace dravik

// The result grid: the rows of a result set with a title row and an indicator
// column, fixed row heights, columns made from the fields at every open (width
// by the field's display width, numbers right-aligned). The current row is
// the result set's: every move of the grid is a move of the result set (which
// finishes an edit first), and the grid follows every move of the result set.
// Typing into a cell starts editing the row; each cell takes only the
// characters its field accepts; BLOB, byte and read-only cells are not edited.
// Keys: arrows, Page Up/Down, Home/End (with Ctrl: first/last row), Tab and
// Shift+Tab across rows, Insert, Ctrl+Delete after asking, Ctrl with Up/Page Up
// or Down/Page Down for the first or last row on screen, Esc, F2. Down on the
// last row appends a row; Up on an unchanged new last row drops it. Leaving
// the grid drops an unchanged new row. Typed text goes into its field only
// when the value check lets it.
class ResultGrid : public QTableView {
    Q_OBJECT
public:
    // Runs an action of the grid; must keep every error from the event loop.
    using ErrorGuard = std::function<void(const std::function<void()>& action)>;
    // Whether typed text may go into its field.
    using ValueCheck = std::function<bool(const QString& text)>;

    explicit ResultGrid(QWidget* parent = nullptr);
    ~ResultGrid() override;

    // Not owned: both must outlive the grid, or the result set be taken away
    // (null) before it goes.
    void setDataSet(dravik::ClientDataSet* dataSet, const dravik::CodePage* codePage);
    dravik::ClientDataSet* dataSet() const;
    // The application's default handler, where errors of the grid's actions go.
    void setErrorGuard(ErrorGuard guard) { guard_ = std::move(guard); }
    // Asked before Ctrl+Delete deletes a row; by default the "Confirm" box.
    void setDeleteQuestion(std::function<bool()> ask) { askDelete_ = std::move(ask); }
    // Asked before typed text goes into its field; a refused text is dropped
    // with its editor, the field left as it was, and whatever moved on (a
    // post, a move to another row) goes on. By default every text goes in.
    void setValueCheck(ValueCheck check) { valueCheck_ = std::move(check); }

    ResultGridModel* gridModel() const { return model_.get(); }
    // Whether text was typed into the open cell editor, not yet in its field.
    bool hasTypedInput() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;

private:
    enum class Key {
        none,
        up,
        down,
        pageUp,
        pageDown,
        firstColumn,
        lastColumn,
        firstRow,
        lastRow,
        nextCell,
        priorCell,
        insertRow,
        deleteRow,
        firstVisibleRow,
        lastVisibleRow,
        escape,
        editCell,
    };
    static Key keyOf(const QKeyEvent& event);
    void perform(Key key);
    void moveDown();
    void moveUp();
    void moveToCell(int step);
    void moveBy(int rows);
    void moveToColumn(int column);
    bool newRowUnchanged() const;
    int firstVisibleRow() const;
    int lastVisibleRow() const;
    bool refusesTyping(const QKeyEvent& event) const;

    void rowsCounted(int before, int now);
    void makeColumns();
    void followCurrentRow();
    void commitPendingInput();
    bool valueMayGoIn(const QString& text);
    void focusMoved(QWidget* from, QWidget* to);
    void run(const std::function<void()>& action);

    std::unique_ptr<ResultGridModel> model_;
    ResultGridDelegate* delegate_ = nullptr; // child
    RowIndicatorHeader* indicator_ = nullptr; // child
    ErrorGuard guard_;
    std::function<bool()> askDelete_;
    ValueCheck valueCheck_;
    bool checking_ = false; // the value check's question has the focus
    bool following_ = false; // the view is being set to the result set's row
    bool leavingRow_ = false; // Qt's view is moving to another row
};
