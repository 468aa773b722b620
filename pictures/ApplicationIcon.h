#pragma once
// The window icon, from the embedded pictures at 16, 32, 48 and 64 pixels.

#include <QIcon>

// The program's icon at every embedded size; null when none is embedded.
QIcon fnApplicationIcon();
