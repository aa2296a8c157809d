#pragma once

#include "app/ApplicationSetup.h"

#include <QApplication>

// The one application object the widget tests run in, set up as the entry sets
// it up, made on first use and left for the process's end: destroying it among
// the other statics at exit would outlive parts of Qt it needs.
inline QApplication& qtApp()
{
    static int argc = 1;
    static char name[] = "dravik_tests";
    static char* argv[] = { name, nullptr };
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        setUpApplication(*made);
        return made;
    }();
    return *app;
}
