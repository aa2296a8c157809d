#include "app/ConnectionBar.h"
#include "app/ProgramRun.h"
#include "app/TFormMain.h"

#include <QComboBox>

// The program as it runs, connected at start to the database that
// DRAVIK_PROBE_HOST and DRAVIK_PROBE_PATH name, as if the user had typed them
// and pressed Connect: a test cannot press a control in another process.
int main(int argc, char* argv[])
{
    return runProgram(argc, argv, [](TFormMain& form) {
        form.connectionBar->ComboBox2->setEditText(qEnvironmentVariable("DRAVIK_PROBE_HOST"));
        form.connectionBar->ComboBox1->setEditText(qEnvironmentVariable("DRAVIK_PROBE_PATH"));
        form.SpeedButton2Click();
    });
}
