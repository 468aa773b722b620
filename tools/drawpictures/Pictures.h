#pragma once
// The drawings of Wendrel's stored pictures and of the window icon. Every drawing is made on
// the background colour Ink::Background, which the pages show as transparent.

#include "Drawing.h"

#include <QImage>
#include <QList>
#include <QString>

struct Picture
{
    QString name; // stored as pictures/<name>.bmp
    int bitsPerPixel = 8;
    QImage drawing; // the picture as it is shown, before scrambling
    QList<Overlay> overlays; // the fields and labels a page lays over it
};

// All fourteen stored pictures, in the order of the main window's table.
QList<Picture> allPictures();

// The program icon: coloured rectangles on a 16-unit grid, transparent around.
struct IconPart
{
    QRect rect;
    QColor colour;
};
QList<IconPart> iconParts();

// The icon drawn at `size` pixels square; `size` is a multiple of 16.
QImage iconPicture(int size);
// The same icon as a scalable SVG document.
QByteArray iconSvg();
