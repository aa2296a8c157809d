#include "widgets/ResultGridDelegate.h"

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

} // namespace

ResultGridDelegate::ResultGridDelegate(Accepts accepts, QObject* parent)
    : QStyledItemDelegate(parent)
    , accepts_(std::move(accepts))
{
}

QWidget* ResultGridDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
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

void ResultGridDelegate::editorEdited()
{
    if (sender() != editor_ || typed_)
        return;
    typed_ = true;
    emit typingStarted();
}
