#include "app/FileQuestion.h"

#include <QFile>
#include <QFileDialog>

QString askInModalDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

std::string fileSystemName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}
