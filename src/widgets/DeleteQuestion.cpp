/*
 * Shows the delete confirmation as a modal message box and turns the answer into a bool.
 */
#include "widgets/DeleteQuestion.h"

#include "widgets/NavButtonStyle.h"

#include <QMessageBox>

bool askDeleteRecord(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
        QString::fromLatin1(dravik::kConfirmDeleteMessage), QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    // Only Cancel, which Escape also picks, counts as no; every other result of exec counts as
    // yes.
    return box.exec() != QMessageBox::Cancel;
}
