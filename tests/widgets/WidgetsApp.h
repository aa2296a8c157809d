#pragma once

#include <QApplication>

// The one application object the widget tests run in, made on first use and
// left for the process's end.
inline QApplication& widgetsApp()
{
    static int argc = 1;
    static char name[] = "dravik_widget_tests";
    static char* argv[] = { name, nullptr };
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
