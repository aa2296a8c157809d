/*
 * runGuarded turns an escaping std::exception into a message passed through withFullStop. The box
 * functions show text in modal message boxes titled with the application name, with long unbroken
 * runs made wrappable by inserted zero-width spaces.
 */
#include "app/ErrorDisplay.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QMessageBox>

std::string withFullStop(std::string message)
{
    // Compared as unsigned so bytes of multi-byte UTF-8 text also get the stop: "failed" becomes
    // "failed.", while "failed." and "failed)" stay as they are.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

bool runGuarded(const std::function<void()>& handler, const std::function<void(const std::string&)>& show)
{
    try {
        handler();
        return true;
    } catch (const dravik::SilentAbort&) {
    } catch (const std::exception& error) {
        show(withFullStop(error.what()));
    }
    return false;
}

namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(
        icon, QCoreApplication::applicationName(), wrappableAnywhere(text), QMessageBox::Ok, parent);
    box.exec();
}

// Runs of this many characters without a blank may break anywhere.
constexpr int kLongestUnbrokenRun = 20;

} // namespace

QString wrappableAnywhere(const QString& text)
{
    QString wrappable;
    wrappable.reserve(text.size() * 2);
    int run = 0;
    for (const QChar c : text) {
        wrappable += c;
        // The count only resets on a blank, so once 20 non-blanks are reached every further one
        // gets a break: a 23-character path gets 4 zero-width spaces.
        run = c.isSpace() ? 0 : run + 1;
        // No break after a high surrogate, so a surrogate pair stays whole and the break follows
        // its low half.
        if (run >= kLongestUnbrokenRun && !c.isHighSurrogate())
            wrappable += QChar(0x200B);
    }
    return wrappable;
}

void showErrorBox(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Critical, text);
}

void showPlainBox(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::NoIcon, text);
}

void showWarningBox(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Warning, text);
}

void showFailureBox(QWidget* parent, const QString& text, const QString& detail)
{
    // The text is not passed through wrappableAnywhere here, unlike in showBox.
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.setDetailedText(detail);
    box.exec();
}
