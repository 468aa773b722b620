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
    if (picture.format() == QImage::Format_BGR888)
        return;
    if (picture.format() != QImage::Format_Indexed8 || picture.colorCount() == 0) {
        picture = picture.convertToFormat(QImage::Format_BGR888);
        return;
    }
    // 8-bit pictures through their colour table directly: Qt's general conversion from
    // Indexed8 to BGR888 goes pixel by pixel through an intermediate format and took a
    // large share of the time of opening a page.
    const QList<QRgb> table = picture.colorTable();
    QImage three(picture.size(), QImage::Format_BGR888);
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *source = picture.constScanLine(y);
        uchar *target = three.scanLine(y);
        for (int x = 0; x < picture.width(); ++x, target += BytesPerPixel) {
            const QRgb colour = table.value(source[x]);
            target[0] = uchar(qBlue(colour));
            target[1] = uchar(qGreen(colour));
            target[2] = uchar(qRed(colour));
        }
    }
    three.setDotsPerMeterX(picture.dotsPerMeterX());
    three.setDotsPerMeterY(picture.dotsPerMeterY());
    picture = three;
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
