#pragma once
// The Tahoma font every control of Wendrel is drawn in, and the pictures' captions too.
//
// Debian's fonts-wine installs it in a folder that fontconfig does not search, so the
// program adds the two files to its own fonts.

#include <QString>

// The folder that holds tahoma.ttf and tahomabd.ttf.
inline constexpr char TahomaFolder[] = "/usr/share/wine/fonts/";

// The full path of one of the two files, `file` being "tahoma.ttf" or "tahomabd.ttf".
QString fnTahomaFile(const char *file);

// Adds Tahoma and Tahoma Bold to the application's fonts, the first time it is called (asking
// the font database for all its families instead would make it read every installed font).
// True when both files were added as the family "Tahoma". Needs the application object.
bool fnLoadTahoma();
