#include "widgets/ResultGridDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

// Refuses any text with a character the column's field does not accept.
class CharacterValidator : public QValidator {
public:
    CharacterValidator(ResultGridDelegate::Accepts accepts, int column, QObject* parent)
        : QValidator(parent)
        , accepts_(std::move(accepts))
        , column_(column)
    {
    }

    State validate(QString& input, int&) const override
    {
        for (const char32_t character : input.toUcs4())
            if (!accepts_(column_, character))
                return Invalid;
        return Acceptable;
    }

private:
    ResultGridDelegate::Accepts accepts_;
    int column_;
};

// A line edit would keep some of the grid's keys for its text (Ctrl+Delete
// deletes a word, Ctrl+Home goes to the start); ignored, they reach the grid.
class CellEditor : public QLineEdit {
public:
    CellEditor(ResultGridDelegate::GridKey gridKey, QWidget* parent)
        : QLineEdit(parent)
        , gridKey_(std::move(gridKey))
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (gridKey_ && gridKey_(*event))
            return event->ignore();
        QLineEdit::keyPressEvent(event);
    }

private:
    ResultGridDelegate::GridKey gridKey_;
};

} // namespace

ResultGridDelegate::ResultGridDelegate(Accepts accepts, GridKey gridKey, QObject* parent)
    : QStyledItemDelegate(parent)
    , accepts_(std::move(accepts))
    , gridKey_(std::move(gridKey))
{
}

QWidget* ResultGridDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* editor = new CellEditor(gridKey_, parent);
    editor->setFrame(false);
    editor->setFont(option.font);
    editor->setValidator(new CharacterValidator(accepts_, index.column(), editor));
    editor_ = editor;
    typed_ = false;
    // Qt makes editors in a const call; the delegate keeps track of the one it made.
    auto* self = const_cast<ResultGridDelegate*>(this);
    connect(editor, &QLineEdit::textEdited, self, &ResultGridDelegate::editorEdited);
    return editor;
}

void ResultGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == editor_) {
        editor_ = nullptr;
        typed_ = false;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void ResultGridDelegate::editorEdited()
{
    if (sender() != editor_ || typed_)
        return;
    typed_ = true;
    emit typingStarted();
}
