#pragma once

#include <QString>
#include <functional>
#include <string>

class QFileDialog;

// Shows a file dialog and returns the name the user confirmed, empty when the
// user cancelled.
using FileQuestion = std::function<QString(QFileDialog& dialog)>;

// The dialog as the user sees it: modal, until confirmed or cancelled.
QString askInModalDialog(QFileDialog& dialog);

// A name of the file system, as the dialogs give it.
std::string fileSystemName(const QString& name);
