#pragma once

class QApplication;

// Gives the application its title "Dravik", the title of every error box, and
// leaves the end of the event loop to the main window's close event alone.
void setUpApplication(QApplication& app);
