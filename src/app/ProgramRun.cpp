#include "app/ProgramRun.h"

#include "app/ApplicationSetup.h"
#include "app/TFormMain.h"
#include "app/TerminationWatch.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

int runProgram(int argc, char* argv[], const std::function<void(TFormMain&)>& shown)
{
    // Before any thread starts: the Firebird client's own handler would end
    // the program in its shutdown thread, without the settings.
    dravik::blockTerminationSignals();
    QApplication app(argc, argv);
    setUpApplication(app);
    TFormMain form;
    const TerminationWatch watch([&form] { form.closeUnattended(); });
    form.show();
    if (shown)
        shown(form);
    return QApplication::exec();
}
