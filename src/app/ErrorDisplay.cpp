#include "ErrorDisplay.h"

#include "Error.h"

#include <QCoreApplication>
#include <QMessageBox>

std::string withFullStop(std::string message)
{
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

void showErrorBox(QWidget* parent, const QString& text)
{
    QMessageBox box(
        QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}
