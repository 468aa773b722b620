#include "MultiLanguage.h"

#include <QStringDecoder>

std::uint8_t CurrentLanguage = 0;

QByteArray fnGetLangText(int number, int flag)
{
    Q_UNUSED(number);
    Q_UNUSED(flag);
    return {};
}

QByteArray prPairSwap(const QByteArray &text)
{
    QByteArray result = text;
    for (qsizetype i = 0; i + 1 < result.size(); i += 2)
        std::swap(result[i], result[i + 1]);
    return result;
}

QString fnDecodeLangText(const QByteArray &text, int language)
{
    if (language == 1) {
        QStringDecoder decoder("windows-1251");
        return decoder(text);
    }
    return QString::fromLatin1(text);
}

QString fnLangString(int number)
{
    return fnDecodeLangText(fnGetLangText(number, 1));
}
