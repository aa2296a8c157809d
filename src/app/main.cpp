/*
 * Creates the application, sets it up, shows the main form and runs the event loop.
 */
#include "app/ApplicationSetup.h"
#include "app/TFormMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app);
    TFormMain form;
    form.show();
    return QApplication::exec();
}
