#include "PictureView.h"

#include "PictureScramble.h"

#include <QBitmap>
#include <QLabel>

QPixmap fnTransparentPixmap(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(picture);
    const QRgb transparent = picture.pixel(0, picture.height() - 1);
    pixmap.setMask(QBitmap::fromImage(picture.createMaskFromColor(transparent, Qt::MaskInColor)));
    return pixmap;
}

void prShowStoredPicture(QLabel *image, const QImage &stored)
{
    QImage copy = stored.copy();
    prUnscramblePicture(copy);
    image->setPixmap(fnTransparentPixmap(copy));
    image->resize(copy.size());
}
