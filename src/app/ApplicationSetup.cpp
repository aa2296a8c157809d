#include "app/ApplicationSetup.h"

#include <QApplication>

void setUpApplication(QApplication& app)
{
    app.setApplicationName(QStringLiteral("Dravik"));
    app.setQuitOnLastWindowClosed(false);
}
