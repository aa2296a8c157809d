#pragma once

#include "app/ErrorDisplay.h"

#include <QObject>
#include <string>
#include <vector>

class CodePageText;
class ImageButton;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QWidget;
class RadioGroup;
class StatementEditorPane;

// The condition builder above the editor: a column, an operator and a value
// become one more condition of the editor's statement.
class ConditionBar : public QObject {
    Q_OBJECT
public:
    // Builds the controls into `panel`, the pop-up menu under `window`.
    ConditionBar(QWidget& panel, QWidget& window, StatementEditorPane& editor, const CodePageText& text,
        ErrorDisplay showMessage);

    RadioGroup* RadioGroup1 = nullptr; // AND / OR: how the condition joins the others
    QComboBox* ComboField = nullptr; // column of the condition
    QComboBox* ComboEqual = nullptr; // operator of the condition
    QLineEdit* Edit2 = nullptr; // value of the condition
    ImageButton* SpeedButton4 = nullptr; // "ADD": adds the condition to the statement
    QMenu* PopupMenu2 = nullptr; // SpeedButton4's menu of statements about the selected table
    QAction* N1001 = nullptr; // its first rows
    QAction* Delete1 = nullptr; // delete all its rows

    // Adds the condition to the editor's statement; an incomplete one is
    // refused with a message.
    void addCondition();
    // A new operator may change how the value is written.
    void operatorChanged();
    // The table's columns replace the column list; none is chosen.
    void showColumns(const std::vector<std::string>& columns);

private:
    void build(QWidget& panel);
    void buildMenu(QWidget& window);

    StatementEditorPane& editor_;
    const CodePageText& text_;
    ErrorDisplay showMessage_;
};
