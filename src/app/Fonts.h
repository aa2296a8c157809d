#pragma once

#include <QFont>

// The window's default face: the system's sans face, 11 pixels high.
QFont defaultFont();

// The face for traditional Chinese (Big5) text, 13 pixels high; fontconfig
// substitutes the nearest face that covers it when this one is missing.
QFont big5Font();

// The bottom label's bold face, in place of the small bitmap face "Small Fonts":
// 10 pixels give the text height of 11 pixels that face is drawn at.
QFont smallBoldFont();
