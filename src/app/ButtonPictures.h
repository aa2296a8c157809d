#pragma once

#include <QPixmap>

// The 16 x 16 pictures of the window's image buttons and its image list,
// drawn on transparent ground.

QPixmap folderTreePicture();
QPixmap circularArrowPicture();
QPixmap connectPicture();
QPixmap execPicture();
QPixmap printPicture();
QPixmap exitPicture();
QPixmap tablePicture();
QPixmap databasePicture();

// A light grey, flat copy of a picture for the disabled state of its button.
QPixmap greyedPicture(const QPixmap& picture);
