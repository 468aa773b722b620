// The Windows-1251 (Cyrillic) code page, from a table of our own. The stored Russian texts are
// in this code page; Qt decodes it only through ICU, which Qt does not use on Windows, so the
// texts are converted here the same way on every platform.
#pragma once

#include <QByteArray>
#include <QString>

// Each byte becomes one character: bytes below 0x80 are ASCII, the upper 128 come from the
// code page's table (0x98, unassigned, stands for U+0098).
QString fnDecodeWindows1251(const QByteArray &bytes);

// The reverse of fnDecodeWindows1251. A character the code page has no byte for (or half of a
// surrogate pair) makes the whole result empty and sets *ok to false.
QByteArray fnEncodeWindows1251(const QString &text, bool *ok = nullptr);
