#pragma once

class QWidget;

// Asks "Delete record?" in a modal box captioned "Confirm", with the question
// icon and the buttons OK (the default) and Cancel; true unless the answer is
// Cancel. The navigator bar and the grid ask it before deleting a row.
bool askDeleteRecord(QWidget* parent);
