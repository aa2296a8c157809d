#pragma once

#include <QApplication>

namespace dravik::test {

// The application object the preview tests run in, made on first use and left
// for the process's end, as the program's own outlives every window.
inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "preview_tests";
    static char* argv[] = { name, nullptr };
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace dravik::test
