#pragma once
// The stored pictures keep their pixel rows scrambled: rows 0, 4, 8, ... turned one pixel to
// the left and colour-inverted, rows 2, 6, 10, ... turned one pixel to the right and
// inverted, the odd rows untouched. prUnscramblePicture undoes that before a picture is
// shown; prScramblePicture makes the stored form from a drawing.

#include <QImage>

// Converts the picture to 24 bits per pixel (QImage::Format_BGR888: blue, green, red bytes)
// keeping every colour, then undoes the scrambling in place.
void prUnscramblePicture(QImage &picture);

// The inverse: converts to 24 bits per pixel and scrambles in place.
void prScramblePicture(QImage &picture);
