/*
 * Shows a modal Yes/No question box titled with the application name and reports whether Yes was
 * chosen.
 */
#include "app/YesNoQuestion.h"

#include <QCoreApplication>
#include <QMessageBox>

bool askInQuestionBox(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question,
        QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
