#include "TFormMain.h"

TFormMain::TFormMain(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Firebird1.5 Dravik"));
    resize(792, 536);
}
