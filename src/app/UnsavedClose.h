#pragma once

#include <QString>
#include <functional>

class CodePageText;
class QWidget;

// Shows why the settings could not be saved and offers to close without
// them; true to close.
using UnsavedCloseOffer = std::function<bool(const QString& why)>;

// Runs the close's saving. When it fails, its error shows with the offer, so
// that a folder the program cannot write to does not keep the window open for
// good. True when saving succeeded or the user closes without it.
bool savedOrClosingWithout(
    const std::function<void()>& save, const UnsavedCloseOffer& offer, const CodePageText& text);

// The box: the error's text and "Close without saving the settings?", the
// warning icon, "Close Without Saving" and Cancel, Cancel the default so that
// Enter keeps the window open as before.
bool offerCloseWithoutSaving(QWidget* parent, const QString& why);
