/*
 * Builds the condition row (conjunction, column, operator, value, ADD button) and its popup menu.
 * It turns the row's current texts into one condition line appended to the statement editor.
 * showColumns refills the column list when a table is opened; operatorChanged rewrites the value
 * text through valueAfterOperatorChange.
 */
#include "app/ConditionBar.h"

#include "app/ButtonPictures.h"
#include "app/CodePageText.h"
#include "app/ImageButton.h"
#include "app/NamedControls.h"
#include "app/RadioGroup.h"
#include "app/StatementEditorPane.h"
#include "platform/Error.h"
#include "workbench/ConditionBuilder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <optional>

ConditionBar::ConditionBar(QWidget& panel, QWidget& window, StatementEditorPane& editor,
    const CodePageText& text, ErrorDisplay showMessage)
    : QObject(&window)
    , editor_(editor)
    , text_(text)
    , showMessage_(std::move(showMessage))
{
    build(panel);
    buildMenu(window);
}

void ConditionBar::build(QWidget& panel)
{
    RadioGroup1 = makeNamedAt<RadioGroup>(&panel, "RadioGroup1", { 8, 4, 129, 33 }, QString(), 2,
        QStringList { QStringLiteral("AND"), QStringLiteral("OR") });
    // AND is preselected, so a new bar joins conditions with AND until the user picks OR.
    RadioGroup1->setItemIndex(0);
    ComboField = makeDropDown(&panel, "ComboField", { 144, 12, 145, 21 }, {});
    ComboEqual = makeDropDown(&panel, "ComboEqual", { 296, 12, 73, 21 },
        { QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="), QStringLiteral(">"),
            QStringLiteral("<"), QStringLiteral("like") });
    // No item is selected and the edit text is cleared, so the operator reaches conditionLine
    // empty until the user chooses one.
    ComboEqual->setCurrentIndex(-1);
    ComboEqual->setEditText(QString());
    Edit2 = makeNamedAt<QLineEdit>(&panel, "Edit2", { 376, 12, 121, 21 });
    preventContextMenu(Edit2);
    SpeedButton4 = makeImageButton(&panel, "SpeedButton4", { 502, 9, 66, 25 }, QStringLiteral("ADD"),
        QIcon(circularArrowPicture()), false);
}

void ConditionBar::buildMenu(QWidget& window)
{
    PopupMenu2 = makePopupMenu(&window, "PopupMenu2");
    N1001 = addNamedItem(PopupMenu2, "N1001", QStringLiteral("前100筆"));
    Delete1 = addNamedItem(PopupMenu2, "Delete1", QStringLiteral("Delete Data"));
    // The menu belongs to the window but opens on a right click on the ADD button.
    popUpOnRightClick(SpeedButton4, PopupMenu2);
}

// The condition is made from the texts as typed, in UTF-8, and only appended:
// no character the code page cannot hold turns into "?" on the screen.
void ConditionBar::addCondition()
{
    // Only index 1 gives OR; any other index, including no selection, gives AND.
    const auto conjunction
        = RadioGroup1->itemIndex() == 1 ? dravik::Conjunction::Or : dravik::Conjunction::And;
    const std::optional<std::string> line = dravik::conditionLine(editor_.text().lineCount(), conjunction,
        ComboField->currentText().toStdString(), ComboEqual->currentText().toStdString(),
        Edit2->text().toStdString());
    // When conditionLine returns nothing, the user sees the message, the editor stays unchanged
    // and SilentAbort stops the caller.
    if (!line) {
        showMessage_(text_.toQString(dravik::incompleteConditionMessage(text_.codePage())));
        throw dravik::SilentAbort();
    }
    editor_.appendLine(QString::fromStdString(*line));
}

void ConditionBar::operatorChanged()
{
    Edit2->setText(QString::fromStdString(dravik::valueAfterOperatorChange(Edit2->text().toStdString())));
}

void ConditionBar::showColumns(const std::vector<std::string>& columns)
{
    // The column names come in code-page bytes and are converted before display.
    ComboField->clear();
    ComboField->addItems(text_.toQStrings(columns));
    // Clearing both the selection and the edit text leaves no column chosen, so a stale name from
    // the previous table cannot slip into a condition.
    ComboField->setCurrentIndex(-1);
    ComboField->clearEditText();
}
