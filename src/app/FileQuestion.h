#pragma once

#include <QString>
#include <functional>

class QFileDialog;

// Shows a file dialog and returns the name the user confirmed, empty when the
// user cancelled.
using FileQuestion = std::function<QString(QFileDialog& dialog)>;

// The dialog as the user sees it: modal, until confirmed or cancelled.
QString askInModalDialog(QFileDialog& dialog);
