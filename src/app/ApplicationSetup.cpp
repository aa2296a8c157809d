#include "app/ApplicationSetup.h"

#include <QApplication>
#include <QIcon>

void setUpApplication(QApplication& app)
{
    app.setApplicationName(QStringLiteral("Dravik"));
    app.setQuitOnLastWindowClosed(false);
    // The desktop matches the window to its menu entry and icon by these; a
    // copy run from the build tree has no installed icon and shows none.
    QGuiApplication::setDesktopFileName(QStringLiteral("dravik"));
    app.setWindowIcon(QIcon::fromTheme(QStringLiteral("dravik")));
}
