#pragma once
// The Tahoma font every control of Wendrel is drawn in, and the pictures' captions too.
//
// Debian's fonts-wine installs it in a folder that fontconfig does not search, so the
// program adds the two files to its own fonts. Windows has Tahoma itself; where it is
// missing, the Windows build adds the copy of Wine's Tahoma installed beside the program.

#include <QFont>
#include <QString>

// The folder that holds tahoma.ttf and tahomabd.ttf on Linux.
inline constexpr char TahomaFolder[] = "/usr/share/wine/fonts/";

// The full path of one of the two files, `file` being "tahoma.ttf" or "tahomabd.ttf": in
// TahomaFolder, or on Windows in the folder "fonts" beside the program.
QString fnTahomaFile(const char *file);

// Adds Tahoma and Tahoma Bold to the application's fonts, the first time it is called (asking
// the font database for all its families instead would make it read every installed font).
// True when both files were added as the family "Tahoma", or on Windows when the system has
// Tahoma already. Needs the application object.
bool fnLoadTahoma();

// Tahoma at `pointSize`, hinted alike on every platform. On Windows, where Qt would hint
// fully, only vertical hinting is asked for: the glyph advances then match those on Linux
// (fontconfig's default light hinting), and every caption measures as it does there.
QFont fnInterfaceFont(int pointSize);
