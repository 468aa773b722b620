#pragma once
// Picture controls of the pages. A stored picture is copied, the copy unscrambled, and shown
// in a QLabel sized to it, with the colour of its bottom-left pixel transparent so that the
// panel behind shows through.

#include <QImage>
#include <QPixmap>

class QLabel;

// The picture with every pixel of its bottom-left pixel's colour made transparent.
QPixmap fnTransparentPixmap(const QImage &picture);

// Copies the stored (scrambled) picture, unscrambles the copy and shows it in `image`, sized
// to the picture, at the label's current position. The stored picture is not changed.
void prShowStoredPicture(QLabel *image, const QImage &stored);
