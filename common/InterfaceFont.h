#pragma once
// The font the interface is drawn in: Tahoma, 8 pt for controls, larger for headings. The
// main window makes it the application font; the caption-fit tests measure with it.

#include <QFont>

// Tahoma at `pointSize`, hinted the same way on every platform. On Windows, where Qt would
// hint fully, only vertical hinting is asked for: the glyph advances then match Linux's
// (fontconfig's default light hinting), and every caption measures as it does there.
QFont fnInterfaceFont(int pointSize);
