#pragma once
// The readable source of the text table and the encoding of its texts.
//
// common/texts/MultiLanguage.txt holds every interface text in UTF-8; the wendrel-texts tool
// reads it with fnParseLangSource and encodes each text with fnEncodeLangText into the stored
// table that MultiLanguage.cpp compiles in. The running program needs neither: it only looks
// texts up (MultiLanguage.h).

#include <QByteArray>
#include <QList>
#include <QString>

// Encodes a text of the given language into its single-byte form, the inverse of
// fnDecodeLangText: ASCII for language 0, Windows-1251 for language 1. Sets *ok to false
// when a character has no single-byte form in that language.
QByteArray fnEncodeLangText(const QString &text, int language, bool *ok);

// One number of the readable text source; an empty text means none in that language.
struct LangSourceText
{
    int number = 0;
    QString english;
    QString language1;
};

// Reads the readable text source (UTF-8; lines `NUMBER en|ru "TEXT"`, # comments). Returns
// the texts ordered by number, or false with `error` naming the faulty line.
bool fnParseLangSource(const QByteArray &utf8, QList<LangSourceText> &texts, QString &error);
