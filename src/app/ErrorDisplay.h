#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

// Shows the text of an error that a handler let escape.
using ErrorDisplay = std::function<void(const QString& text)>;

// Shows a handler's own message about a failure, with the failure's text as
// the detail a user may open.
using FailureDisplay = std::function<void(const QString& text, const QString& detail)>;

// The message as the error box shows it: a full stop is added when its last
// byte sorts after "." (a letter or digit, not "." or "!" or a blank).
std::string withFullStop(std::string message);

// Runs a handler. The message of an error it lets escape goes, with its full
// stop, to show; a silent abort shows nothing. Returns whether the handler
// completed.
bool runGuarded(const std::function<void()>& handler, const std::function<void(const std::string&)>& show);

// The text with a zero-width space after every character of a long run
// without blanks (a path), so a box wraps it at its width instead of growing
// past the screen and cutting it.
QString wrappableAnywhere(const QString& text);

// The default display: a modal box titled with the application name, with the
// error icon and one OK button.
void showErrorBox(QWidget* parent, const QString& text);

// A handler's own message: a modal box titled with the application name, with
// no icon and one OK button.
void showPlainBox(QWidget* parent, const QString& text);

// A failure: the plain box with the failure's text as its detail.
void showFailureBox(QWidget* parent, const QString& text, const QString& detail);

// A warning: a modal box titled with the application name, with the warning
// icon and one OK button.
void showWarningBox(QWidget* parent, const QString& text);
