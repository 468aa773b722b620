// Tests of the numbered interface text table: lookup, pair swap, the English column, the
// Russian texts against their readable source, and that Tahoma has every glyph they use.
// Whether the captions fit their controls is measured on the real widgets (tst_captionsfit).

#include "common/MultiLanguage.h"
#include "common/MultiLanguageSource.h"
#include "common/Tahoma.h"
#include "common/Windows1251.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMap>
#include <QStringDecoder>
#include <QTest>
#include <QUrl>

#include <limits>

namespace {

// The English column of the text table exactly as stored; the numbers are all the table holds.
// clang-format off
const QMap<int, QByteArray> &designEnglish()
{
    static const QMap<int, QByteArray> texts = [] {
        QMap<int, QByteArray> t {
            { 1, "File" }, { 2, "Calc" }, { 3, "Tools" }, { 4, "Help" },
            { 30, "Options" }, { 40, "Help" }, { 44, "About" },
            { 100, "New" }, { 102, "Open" }, { 103, "Reopen" }, { 105, "Save" },
            { 106, "Save As" }, { 108, "Print" }, { 110, "Exit" },
            { 200, "Transformer" }, { 201, "Resistance" }, { 202, "Induction coil" },
            { 203, "Filter" }, { 204, "Transistors" }, { 205, "Chips" }, { 206, "Formulas" },
            { 207, "???" },
            { 421, "About" }, { 431, "" }, { 432, "Wendrel. Version 1.07" },
            { 433, "Freeware. (C) The Wendrel developers" }, { 434, "Program%20Wendrel" },
            { 435, "???" }, { 436, "???" },
            { 501, "Close" }, { 502, "Calculation" }, { 503, "Exit" },
            { 601, "Primary voltage" }, { 602, "Mains frequency" },
            { 603, "Transformer efficiency" }, { 604, "Flux density" },
            { 605, "Current density" }, { 606, "Core fill factor" },
            { 607, "Window fill factor" },
            { 700, "" },
            { 701, "Transformer " }, { 702, "Simple calculation" },
            { 703, "Advanced calculation" }, { 704, "EI laminated transformer" },
            { 705, "UI laminated transformer" }, { 706, "Toroidal transformer" },
            { 707, "Winding" }, { 708, "Voltage (V)" }, { 709, "Current (A)" },
            { 710, "Number turns" }, { 711, "Wire S (mm2)" }, { 712, "Wire d (mm)" },
            { 713, "Primary" }, { 714, "Secondary 1" }, { 715, "Secondary 2" },
            { 716, "Secondary 3" }, { 717, "Secondary 4" }, { 718, "Secondary 5" },
            { 719, "Double C-core transformer" }, { 720, "C-core transformer" },
            { 722, "Start your calculation from Menu | Calc" },
            { 723, "???" }, { 724, "???" }, { 725, "???" }, { 726, "???" }, { 727, "???" },
            { 728, "???" }, { 729, "???" }, { 730, "??? Laminate thickness (mm)" },
            { 731, "???" }, { 735, "???" }, { 736, "???" }, { 737, "???" }, { 738, "???" },
            { 750, "Induction coil " },
        };
        for (int n = 751; n <= 775; ++n)
            t.insert(n, "??? Induction coil ");
        t.insert(780, "??? Induction coil ");
        return t;
    }();
    return texts;
}
// clang-format on

// Restores the language on leaving a test, whatever happens in it.
struct LanguageGuard
{
    ~LanguageGuard() { CurrentLanguage = 0; }
};

QByteArray textIn(int language, int number, int flag)
{
    LanguageGuard guard;
    CurrentLanguage = std::uint8_t(language);
    return fnGetLangText(number, flag);
}

QString russian(int number)
{
    return fnDecodeLangText(textIn(1, number, 1), 1);
}

} // namespace

class TestMultiLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void emptyTexts_data();
    void emptyTexts();
    void otherLanguageValuesGiveEmpty();
    void pairSwap_data();
    void pairSwap();

    void tableHoldsTheListedNumbers();
    void englishColumn_data();
    void englishColumn();
    void russianTexts_data();
    void russianTexts();
    void addressTexts();
    void storedFormMatchesSource();
    void flagOtherThanOneGivesStoredForm();

    void sourceParser_data();
    void sourceParser();
    void encodeRefusesUnmappable();
    void windows1251CodePage();

    void tahomaHasEveryGlyph();

private:
    bool tahoma = false;
};

void TestMultiLanguage::initTestCase()
{
    // Nothing has selected a language yet: the program starts in English.
    QCOMPARE(CurrentLanguage, std::uint8_t(0));
    tahoma = fnLoadTahoma();
}

void TestMultiLanguage::cleanup()
{
    CurrentLanguage = 0;
}

void TestMultiLanguage::emptyTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("5") << 5;
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    QTest::newRow("9999") << 9999;
    QTest::newRow("700 (coil: no status)") << 700;
    QTest::newRow("721 (between listed numbers)") << 721;
    QTest::newRow("int min") << std::numeric_limits<int>::min();
    QTest::newRow("int max") << std::numeric_limits<int>::max();
}

void TestMultiLanguage::emptyTexts()
{
    QFETCH(int, number);
    for (int language : {0, 1}) {
        for (int flag : {0, 1})
            QVERIFY2(textIn(language, number, flag).isEmpty(),
                     qPrintable(QStringLiteral("language %1, flag %2").arg(language).arg(flag)));
    }
    CurrentLanguage = 1;
    QVERIFY(fnLangString(number).isEmpty());
}

void TestMultiLanguage::otherLanguageValuesGiveEmpty()
{
    for (int language : {2, 255}) {
        QVERIFY(textIn(language, 722, 1).isEmpty());
        QVERIFY(textIn(language, 1, 0).isEmpty());
    }
}

void TestMultiLanguage::pairSwap_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("swapped");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("one") << QByteArray("a") << QByteArray("a");
    QTest::newRow("two") << QByteArray("ab") << QByteArray("ba");
    QTest::newRow("odd") << QByteArray("abcde") << QByteArray("badce");
    QTest::newRow("even") << QByteArray("abcdef") << QByteArray("badcfe");
    QTest::newRow("high bytes") << QByteArray("\xC0\xE1\xFF") << QByteArray("\xE1\xC0\xFF");
}

void TestMultiLanguage::pairSwap()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, swapped);
    QCOMPARE(prPairSwap(text), swapped);
    QCOMPARE(prPairSwap(prPairSwap(text)), text);
}

void TestMultiLanguage::tableHoldsTheListedNumbers()
{
    QCOMPARE(fnLangTextNumbers(), designEnglish().keys());
}

void TestMultiLanguage::englishColumn_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("english");
    const QMap<int, QByteArray> &texts = designEnglish();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QTest::addRow("%d", it.key()) << it.key() << it.value();
}

void TestMultiLanguage::englishColumn()
{
    QFETCH(int, number);
    QFETCH(QByteArray, english);
    // English is stored plain, so the unscramble flag leaves it as it is.
    QCOMPARE(textIn(0, number, 1), english);
    QCOMPARE(textIn(0, number, 0), english);
    CurrentLanguage = 0;
    QCOMPARE(fnLangString(number), QString::fromLatin1(english));
}

void TestMultiLanguage::russianTexts_data()
{
    QTest::addColumn<int>("number");
    for (int number : designEnglish().keys()) {
        if (number != 700)
            QTest::addRow("%d", number) << number;
    }
}

void TestMultiLanguage::russianTexts()
{
    QFETCH(int, number);
    const QString text = russian(number);
    QVERIFY(!text.isEmpty());
    QVERIFY2(!text.contains(QLatin1String("???")), qPrintable(text));
    QVERIFY2(!text.contains(QChar::ReplacementCharacter), qPrintable(text));
    QCOMPARE(text.trimmed().size() + (number == 701 || number == 750 ? 1 : 0), text.size());
    for (QChar c : text)
        QVERIFY2(c.isPrint(), qPrintable(text));
    CurrentLanguage = 1;
    QCOMPARE(fnLangString(number), text);
}

void TestMultiLanguage::addressTexts()
{
    // Plain ASCII, as addresses and the subject of a mail request must be (432, the title,
    // carries the Russian word for version).
    for (int number : {431, 433, 434, 435, 436}) {
        for (char c : textIn(1, number, 1))
            QVERIFY2(uchar(c) >= 0x20 && uchar(c) < 0x7f, qPrintable(QString::number(number)));
    }
    const QUrl web(QString::fromLatin1(textIn(1, 435, 1)), QUrl::StrictMode);
    QVERIFY(web.isValid());
    QCOMPARE(web.scheme(), QStringLiteral("https"));
    QVERIFY(web.host().endsWith(QLatin1String("example.org")));

    // The start page sends mail to "mailto:" + 436 + "?subject=" + 434.
    const QByteArray mail = "mailto:" + textIn(1, 436, 1) + "?subject=" + textIn(1, 434, 1);
    const QUrl mailUrl = QUrl::fromEncoded(mail, QUrl::StrictMode);
    QVERIFY(mailUrl.isValid());
    QCOMPARE(mailUrl.toEncoded(), mail);
    QVERIFY(mailUrl.path().endsWith(QLatin1String("@example.org")));
    const QString subject = QUrl::fromPercentEncoding(textIn(1, 434, 1));
    QVERIFY(!subject.contains(QChar::ReplacementCharacter));
    QVERIFY(subject.contains(QLatin1String("Wendrel")));
}

void TestMultiLanguage::storedFormMatchesSource()
{
    QFile file(QStringLiteral(WENDREL_SOURCE_DIR "/common/texts/MultiLanguage.txt"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    QList<LangSourceText> texts;
    QString error;
    QVERIFY2(fnParseLangSource(file.readAll(), texts, error), qPrintable(error));

    QList<int> numbers;
    for (const LangSourceText &text : texts) {
        numbers.append(text.number);
        const QString where = QStringLiteral("text %1").arg(text.number);
        QVERIFY2(textIn(0, text.number, 1) == text.english.toLatin1(), qPrintable(where));
        QVERIFY2(russian(text.number) == text.language1, qPrintable(where));
        bool ok = false;
        const QByteArray encoded = fnEncodeLangText(text.language1, 1, &ok);
        QVERIFY2(ok, qPrintable(where));
        // Stored: Windows-1251 with the pair swap applied.
        QVERIFY2(textIn(1, text.number, 0) == prPairSwap(encoded), qPrintable(where));
    }
    QCOMPARE(numbers, fnLangTextNumbers());
}

void TestMultiLanguage::flagOtherThanOneGivesStoredForm()
{
    const QByteArray plain = textIn(1, 723, 1);
    QVERIFY(plain.size() > 2);
    QCOMPARE(textIn(1, 723, 0), prPairSwap(plain));
    QCOMPARE(textIn(1, 723, 2), prPairSwap(plain));
    QCOMPARE(textIn(1, 723, -1), prPairSwap(plain));
    QVERIFY(textIn(1, 723, 0) != plain);
}

void TestMultiLanguage::sourceParser_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("errorStart");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("language1");

    QTest::newRow("both languages, comments, blank lines, CRLF") << QByteArray(
            "# head\r\n\r\n  # indented comment\n5 en \"Tab \"\r\n5   ru  \"Вкладка \"  \n")
                                                                 << true << QString()
                                                                 << QStringLiteral("Tab ")
                                                                 << QStringLiteral("Вкладка ");
    QTest::newRow("escapes") << QByteArray("5 en \"say \\\"hi\\\" \\\\\"\n") << true << QString()
                             << QStringLiteral("say \"hi\" \\") << QString();
    QTest::newRow("empty text") << QByteArray("5 ru \"\"\n") << true << QString() << QString()
                                << QString();
    QTest::newRow("no quotes") << QByteArray("\n5 en File\n") << false << QStringLiteral("line 2:")
                               << QString() << QString();
    QTest::newRow("closing quote missing") << QByteArray("5 en \"File\n") << false
                                           << QStringLiteral("line 1:") << QString() << QString();
    QTest::newRow("unknown language") << QByteArray("5 de \"Datei\"\n") << false
                                      << QStringLiteral("line 1:") << QString() << QString();
    QTest::newRow("not a number") << QByteArray("x5 en \"File\"\n") << false
                                  << QStringLiteral("line 1:") << QString() << QString();
    QTest::newRow("negative number") << QByteArray("-5 en \"File\"\n") << false
                                     << QStringLiteral("line 1:") << QString() << QString();
    QTest::newRow("junk after the text") << QByteArray("5 en \"File\" x\n") << false
                                         << QStringLiteral("line 1:") << QString() << QString();
    QTest::newRow("unknown escape") << QByteArray("5 en \"a\\n\"\n") << false
                                    << QStringLiteral("line 1:") << QString() << QString();
    QTest::newRow("given twice") << QByteArray("5 en \"a\"\n5 ru \"б\"\n5 en \"b\"\n") << false
                                 << QStringLiteral("line 3:") << QString() << QString();
    QTest::newRow("not UTF-8") << QByteArray("5 ru \"\xD4\xE0\"\n") << false << QString()
                               << QString() << QString();
}

void TestMultiLanguage::sourceParser()
{
    QFETCH(QByteArray, source);
    QFETCH(bool, ok);
    QFETCH(QString, errorStart);
    QFETCH(QString, english);
    QFETCH(QString, language1);

    QList<LangSourceText> texts;
    QString error;
    QCOMPARE(fnParseLangSource(source, texts, error), ok);
    if (!ok) {
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.startsWith(errorStart), qPrintable(error));
        return;
    }
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first().number, 5);
    QCOMPARE(texts.first().english, english);
    QCOMPARE(texts.first().language1, language1);
}

void TestMultiLanguage::encodeRefusesUnmappable()
{
    bool ok = true;
    QCOMPARE(fnEncodeLangText(QStringLiteral("мм²"), 1, &ok), QByteArray());
    QVERIFY(!ok);
    fnEncodeLangText(QStringLiteral("Напряж. «В» — №"), 1, &ok);
    QVERIFY(ok);
    fnEncodeLangText(QStringLiteral("Файл"), 0, &ok);
    QVERIFY(!ok);
    QCOMPARE(fnEncodeLangText(QStringLiteral("File"), 0, &ok), QByteArray("File"));
    QVERIFY(ok);
}

void TestMultiLanguage::windows1251CodePage()
{
    // Letters and signs of the Russian texts, at their code page positions.
    QCOMPARE(fnDecodeWindows1251("\xC0\xDF\xE0\xFF\xA8\xB8\xB9\x96\x97\xAB\xBB\x88 A"),
             QStringLiteral("АЯаяЁё№–—«»€ A"));

    // Every byte, NUL included, is one character and encodes back to itself.
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString decoded = fnDecodeWindows1251(all);
    QCOMPARE(decoded.size(), 256);
    bool ok = false;
    QCOMPARE(fnEncodeWindows1251(decoded, &ok), all);
    QVERIFY(ok);
    QCOMPARE(fnEncodeWindows1251(QStringLiteral("Ток \U0001F600"), &ok), QByteArray());
    QVERIFY(!ok);

    // Where Qt itself knows the code page (through ICU), both agree on every byte.
    QStringDecoder qtDecoder("windows-1251");
    if (!qtDecoder.isValid())
        QSKIP("Qt has no Windows-1251 decoder here (built without ICU)");
    QCOMPARE(decoded, qtDecoder.decode(all));
}

void TestMultiLanguage::tahomaHasEveryGlyph()
{
    if (!tahoma)
        QSKIP("Tahoma is not installed (package fonts-wine)");
    const QFontMetrics metrics(QFont(QStringLiteral("Tahoma"), 8));
    for (int number : fnLangTextNumbers()) {
        for (QChar c : russian(number))
            QVERIFY2(metrics.inFont(c),
                     qPrintable(QStringLiteral("%1 in text %2").arg(c).arg(number)));
    }
}

QTEST_MAIN(TestMultiLanguage)
#include "tst_multilanguage.moc"
