#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QKeyEvent;

// The grid's cell editor: a line edit that takes only the characters its
// field accepts and leaves the grid's own keys to the grid. It tells when the
// user first types into it, which starts the editing of the row.
class ResultGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Accepts = std::function<bool(int column, char32_t character)>;
    // Whether a key belongs to the grid rather than to the editor's text.
    using GridKey = std::function<bool(const QKeyEvent& event)>;

    ResultGridDelegate(Accepts accepts, GridKey gridKey, QObject* parent);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A closed editor is no longer open, though Qt deletes it later.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // The editor open now, if any.
    QLineEdit* openEditor() const { return editor_; }
    // Whether the user typed into the open editor.
    bool typed() const { return typed_; }

signals:
    // The user typed into a freshly opened editor.
    void typingStarted();

private:
    void editorEdited();

    Accepts accepts_;
    GridKey gridKey_;
    mutable QPointer<QLineEdit> editor_;
    mutable bool typed_ = false;
};
