#pragma once

#include <functional>

class TFormMain;

// The program: the window on the event loop until it closes, by Exit or by
// SIGTERM, SIGINT or SIGHUP, which close it as Exit does without asking
// anything. `shown` runs once the window shows. Returns the exit status.
int runProgram(int argc, char* argv[], const std::function<void(TFormMain&)>& shown = {});
