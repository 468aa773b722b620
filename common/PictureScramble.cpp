#include "PictureScramble.h"

void prUnscramblePicture(QImage &picture)
{
    picture = picture.convertToFormat(QImage::Format_BGR888);
}

void prScramblePicture(QImage &picture)
{
    picture = picture.convertToFormat(QImage::Format_BGR888);
}
