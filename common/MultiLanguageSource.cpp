#include "MultiLanguageSource.h"

#include "MultiLanguage.h"
#include "Windows1251.h"

#include <QMap>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

QByteArray fnEncodeLangText(const QString &text, int language, bool *ok)
{
    bool good = true;
    QByteArray result;
    if (language == 0) {
        good = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
        result = text.toLatin1();
    } else if (language == 1) {
        result = fnEncodeWindows1251(text, &good);
    } else {
        good = false;
    }
    if (ok)
        *ok = good;
    return good ? result : QByteArray();
}

namespace {

// Reads one `"..."` text starting at `pos` (at the opening quote). Returns false on a
// missing quote or an unknown escape.
bool readQuoted(const QString &line, qsizetype &pos, QString &out, QString &fault)
{
    if (pos >= line.size() || line.at(pos) != u'"') {
        fault = QStringLiteral("the text must be in double quotes");
        return false;
    }
    ++pos;
    while (pos < line.size()) {
        const QChar c = line.at(pos++);
        if (c == u'"')
            return true;
        if (c == u'\\') {
            if (pos >= line.size() || (line.at(pos) != u'"' && line.at(pos) != u'\\')) {
                fault = QStringLiteral("only \\\" and \\\\ may follow a backslash");
                return false;
            }
            out.append(line.at(pos++));
        } else {
            out.append(c);
        }
    }
    fault = QStringLiteral("the closing quote is missing");
    return false;
}

// The next run of non-blank characters from `pos`, skipping blanks before it.
QString readWord(const QString &line, qsizetype &pos)
{
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
    const qsizetype start = pos;
    while (pos < line.size() && !line.at(pos).isSpace())
        ++pos;
    return line.mid(start, pos - start);
}

} // namespace

bool fnParseLangSource(const QByteArray &utf8, QList<LangSourceText> &texts, QString &error)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString source = decoder(utf8);
    if (decoder.hasError()) {
        error = QStringLiteral("the text source is not valid UTF-8");
        return false;
    }

    QMap<int, LangSourceText> byNumber;
    QSet<int> seen[2];
    const QStringList lines = source.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QString line = lines.at(index);
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;

        const auto fail = [&](const QString &fault) {
            error = QStringLiteral("line %1: %2").arg(index + 1).arg(fault);
            return false;
        };
        qsizetype pos = 0;
        const QString numberWord = readWord(line, pos);
        bool numberOk = false;
        const int number = numberWord.toInt(&numberOk);
        if (!numberOk || number < 0 || !numberWord.front().isDigit())
            return fail(QStringLiteral("\"%1\" is not a text number").arg(numberWord));
        const QString languageWord = readWord(line, pos);
        int language = -1;
        if (languageWord == QLatin1String("en"))
            language = 0;
        else if (languageWord == QLatin1String("ru"))
            language = 1;
        else
            return fail(
                    QStringLiteral("the language must be en or ru, not \"%1\"").arg(languageWord));
        while (pos < line.size() && line.at(pos).isSpace())
            ++pos;
        QString text;
        QString fault;
        if (!readQuoted(line, pos, text, fault))
            return fail(fault);
        if (!line.mid(pos).trimmed().isEmpty())
            return fail(QStringLiteral("nothing may follow the closing quote"));
        if (seen[language].contains(number))
            return fail(QStringLiteral("text %1 %2 is given twice").arg(number).arg(languageWord));
        seen[language].insert(number);

        LangSourceText &entry = byNumber[number];
        entry.number = number;
        (language == 0 ? entry.english : entry.language1) = text;
    }
    texts = byNumber.values();
    return true;
}
