#include "app/FileQuestion.h"

#include <QFileDialog>

QString askInModalDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
