#include "app/FileQuestion.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>

QString askInModalDialog(QFileDialog& dialog)
{
    const int answer = dialog.exec();
    // The name field's completion list is a window of its own. Enter typed
    // while it shows ends the dialog but not the list, and the dialog lives on
    // between uses: the list would stay over the main window.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (completer->popup())
            completer->popup()->hide();
    return answer == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::string fileSystemName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}
