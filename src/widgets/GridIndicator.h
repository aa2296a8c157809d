#pragma once

#include <QPixmap>

// The marks of the grid's indicator column: an arrow on the current row, an
// I-beam while it is edited, an asterisk while it is inserted.
enum class GridIndicator { current, editing, inserting };

// In the window-text colour, 11 pixels square; drawn when asked (only the
// current row shows one), so no pixmap outlives the application.
QPixmap gridIndicator(GridIndicator kind);
