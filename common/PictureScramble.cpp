#include "PictureScramble.h"

#include <algorithm>

namespace {

constexpr int BytesPerPixel = 3;

// Replaces every byte of the row's pixels (not the padding behind them) by its complement.
void invertRow(uchar *row, int width)
{
    std::transform(row, row + width * BytesPerPixel, row, [](uchar b) { return uchar(~b); });
}

// Turns the row one pixel to the right: the last pixel comes round to the front.
void turnRowRight(uchar *row, int width)
{
    std::rotate(row, row + (width - 1) * BytesPerPixel, row + width * BytesPerPixel);
}

// Turns the row one pixel to the left: the first pixel comes round to the end.
void turnRowLeft(uchar *row, int width)
{
    std::rotate(row, row + BytesPerPixel, row + width * BytesPerPixel);
}

// Brings the picture to three bytes per pixel (blue, green, red), keeping every colour.
void toThreeBytes(QImage &picture)
{
    if (picture.format() != QImage::Format_BGR888)
        picture = picture.convertToFormat(QImage::Format_BGR888);
}

// Rows 0, 4, 8, ... are turned by `firstTurn`, rows 2, 6, 10, ... by `thirdTurn`, and both
// are inverted; the odd rows stay as they are.
template<typename FirstTurn, typename ThirdTurn>
void cycleRows(QImage &picture, FirstTurn firstTurn, ThirdTurn thirdTurn)
{
    toThreeBytes(picture);
    const int width = picture.width();
    for (int y = 0; y < picture.height(); y += 2) {
        uchar *row = picture.scanLine(y);
        if (y % 4 == 0)
            firstTurn(row, width);
        else
            thirdTurn(row, width);
        invertRow(row, width);
    }
}

} // namespace

void prUnscramblePicture(QImage &picture)
{
    cycleRows(picture, turnRowRight, turnRowLeft);
}

void prScramblePicture(QImage &picture)
{
    cycleRows(picture, turnRowLeft, turnRowRight);
}
