// The answers that wendrel-calc writes directly as text must be the bytes Qt writes for the
// same answer built as a QJsonObject, whatever the request holds.

#include "AnswerWriter.h"
#include "Requests.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

class TestCalcAnswers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameBytesAsQt_data();
    void sameBytesAsQt();
    void sameBytesForEveryTextAndId();
    void designAnswersSameBytesAsQt();
    void numbersAsQtWritesThem();

private:
    RequestTable m_table = [] {
        RequestTable t;
        registerAllRequests(t);
        return t;
    }();
};

namespace {

struct Written
{
    QByteArray line;
    bool failed = false;
};

Written write(const RequestTable &table, const QByteArray &request, bool direct)
{
    fnSetDirectAnswers(direct);
    Written w;
    w.failed = fnWriteAnswerLine(table, request, 7, w.line);
    fnSetDirectAnswers(true);
    return w;
}

// Compares the direct answer with Qt's, both as written and as fnAnswerLine's object.
void compareWithQt(const RequestTable &table, const QByteArray &request)
{
    const Written qt = write(table, request, false);
    const Written direct = write(table, request, true);
    QCOMPARE(direct.line, qt.line);
    QCOMPARE(direct.failed, qt.failed);
    QVERIFY(qt.line.endsWith('\n'));
    QCOMPARE(qt.line.count('\n'), 1);
    QCOMPARE(QJsonDocument(fnAnswerLine(table, request, 7)).toJson(QJsonDocument::Compact) + '\n',
             qt.line);
}

} // namespace

void TestCalcAnswers::sameBytesAsQt_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("direct"); // whether the handler answers as text

    const auto row = [](const char *name, const char *request, bool direct) {
        QTest::newRow(name) << QByteArray(request) << direct;
    };
    const char *cores[] = {"EI", "double-C", "UI", "C", "toroid"};
    for (const char *core : cores) {
        QTest::addRow("transformer %s", core)
                << QByteArray(R"({"calc":"transformer","core":")") + core
                        + R"(","fields":{"editA":"25","editH":"32","editB":"12","editC":"38"},)"
                          R"("cells":{"1,2":"12","2,2":"3"},"separator":",","id":1})"
                << true;
    }
    const char *coils[] = {"single", "multi", "flat-round", "flat-square", "toroid"};
    for (const char *coil : coils) {
        for (const char *want : {"inductance", "turns"}) {
            QTest::addRow("coil %s %s", coil, want)
                    << QByteArray(R"({"calc":"coil","coil":")") + coil + R"(","want":")" + want
                            + R"(","fields":{"editN":"10","editL":"20","editDk":"10",)"
                              R"("editInd":"5","editH":"5","editDp":"0.3"},"separator":"."})"
                    << true;
        }
    }
    row("linkage",
        R"({"calc":"linkage","changed":"editD1","fields":{"editD1":"10","editD2":"20"},"id":"x"})",
        true);
    row("transformer, marks and thickness",
        R"({"calc":"transformer","core":"C","fields":{"editA":"1.5"},"marks":["editVp","editA"],"thickness":1,"separator":"."})",
        true);
    row("transformer, no marks", R"({"calc":"transformer","core":"EI","marks":[],"id":null})",
        true);

    // Ids of every JSON type, spliced in at their sorted place.
    const char *ids[] = {"0",
                         "-0",
                         "-12",
                         "1.0",
                         "1e3",
                         "-0.0",
                         "9223372036854775807",
                         "-9223372036854775808",
                         "9223372036854775808",
                         "2.5",
                         "1e300",
                         "12345678901234567890",
                         "0.1",
                         "true",
                         "false",
                         "null",
                         R"("a\"b\\c\u0001é")",
                         R"([1,"a",{"z":1,"b":[]}])",
                         R"({"b":1,"a":{"d":null,"c":2}})",
                         R"("\ud800")"};
    for (const char *id : ids) {
        QTest::addRow("transformer id %s", id)
                << QByteArray(R"({"calc":"transformer","core":"EI","id":)") + id + '}' << true;
        QTest::addRow("coil id %s", id)
                << QByteArray(R"({"calc":"coil","coil":"single","want":"turns","id":)") + id + '}'
                << true;
    }

    // Texts that need escaping are written by Qt; plain non-ASCII texts directly. (A
    // transformer page puts "0" in place of an unreadable field, so these use the coil's
    // fields, which keep what was given.)
    row("quote", R"({"calc":"coil","coil":"single","want":"inductance","fields":{"editN":"1\"0"}})",
        false);
    row("backslash",
        R"({"calc":"coil","coil":"multi","want":"inductance","fields":{"editL":"a\\b"},"id":2})",
        false);
    row("control character", R"({"calc":"linkage","changed":"editD1","fields":{"editN":"\t"}})",
        false);
    row("DEL stays plain",
        R"({"calc":"coil","coil":"multi","want":"inductance","fields":{"editN":"\u007f"}})", true);
    row("lone high surrogate",
        R"({"calc":"coil","coil":"single","want":"inductance","fields":{"editN":"\ud800"},"id":"\udc00"})",
        false);
    row("lone low surrogate",
        R"({"calc":"linkage","changed":"editD1","fields":{"editL":"x\udc00"},"id":3})", false);
    row("pair of surrogates",
        R"({"calc":"coil","coil":"single","want":"inductance","fields":{"editL":"\ud83d\ude00"},"id":1})",
        false);
    row("non-ASCII",
        R"({"calc":"coil","coil":"single","want":"inductance","fields":{"editL":"é中\uffff"}})",
        true);
    row("non-ASCII after ASCII",
        R"({"calc":"linkage","changed":"editD2","fields":{"editN":"12","editL":"ж"}})", true);

    // Design answers: nested objects and arrays, null members, whole and tiny numbers.
    row("transformer design",
        R"({"calc":"transformer-design","core":"EI","fields":{"editA":"25","editH":"32","editB":"38","editC":"12"},"cells":{"1,2":"12","2,2":"2"},"separator":",","id":4})",
        true);
    row("transformer design, five secondaries, toroid",
        R"({"calc":"transformer-design","core":"toroid","fields":{"editDmax":"90","editDmin":"45","editH":"30"},"cells":{"1,2":"12","2,2":"1","1,3":"24","2,3":"0,5","1,4":"6,3","2,4":"2","1,5":"5","2,5":"1","1,6":"9","2,6":"0,3"},"separator":",","id":[1]})",
        true);
    row("transformer design, does not fit",
        R"({"calc":"transformer-design","core":"C","fields":{"editA":"25","editH":"32","editB":"38","editC":"12"},"cells":{"1,2":"12","2,2":"2"},"design":{"grade":2,"wall_mm":10,"interlayer_mm":0,"hot_C":-20.5},"separator":","})",
        true);
    row("transformer design, wire thicker than the series",
        R"({"calc":"transformer-design","core":"EI","fields":{"editA":"60","editH":"80","editB":"90","editC":"40","editJ":"0,1"},"cells":{"1,2":"2","2,2":"10"},"separator":",","id":"z"})",
        true);
    row("wire", R"({"calc":"wire","diameter_mm":0.78,"id":1})", true);
    row("wire thicker than the series", R"({"calc":"wire","area_mm2":80})", true);
    row("wire beyond every gauge", R"({"calc":"wire","area_mm2":1e6,"id":null})", true);
    row("wire thinner than the series", R"({"calc":"wire","diameter_mm":1e-7})", true);
    row("coil design single",
        R"({"calc":"coil-design","coil":"single","want":"inductance","fields":{"editN":"10","editL":"20","editDk":"10","editDp":"0.3"},"separator":"."})",
        true);
    row("coil design single turns, thick wire",
        R"({"calc":"coil-design","coil":"single","want":"turns","fields":{"editInd":"3","editL":"5","editDk":"10","editDp":"2"},"separator":".","id":0})",
        true);
    row("coil design single turns, no wire",
        R"({"calc":"coil-design","coil":"single","want":"turns","fields":{"editInd":"3","editL":"5","editDk":"10"},"id":{"b":1,"a":2}})",
        true);
    row("coil design multi turns",
        R"({"calc":"coil-design","coil":"multi","want":"turns","fields":{"editInd":"1000","editL":"10","editDk":"20","editH":"5","editDp":"0,3"},"id":-3})",
        true);
    row("coil design flat spiral",
        R"({"calc":"coil-design","coil":"flat-round","want":"inductance","fields":{"editN":"20","editD1":"38","editD2":"40"},"id":2.5})",
        true);
    row("coil design square spiral turns",
        R"({"calc":"coil-design","coil":"flat-square","want":"turns","fields":{"editInd":"5","editD1":"10","editD2":"40"}})",
        true);
    row("coil design error", R"({"calc":"coil-design","coil":"multi","want":"turns","id":7})",
        false);

    // Errors and other kinds keep Qt's path.
    row("error", R"({"calc":"transformer","core":"E","id":5})", false);
    row("format", R"({"calc":"format","value":1.5,"id":5})", false);
}

void TestCalcAnswers::sameBytesAsQt()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, direct);

    compareWithQt(m_table, request);

    // The handler really took the path the row is about.
    const QJsonObject object = QJsonDocument::fromJson(request).object();
    const QString calc = object.value(QLatin1String("calc")).toString();
    const Reply reply = m_table.value(calc)(object, u',');
    QCOMPARE(!reply.text.isEmpty(), direct);
}

void TestCalcAnswers::sameBytesForEveryTextAndId()
{
    const QByteArray texts[] = {"",
                                "0",
                                "25",
                                "1,5",
                                "2.5e3",
                                "abc",
                                "-1",
                                R"(\")",
                                R"(\\)",
                                R"(\n)",
                                R"(\u001f)",
                                "\x7f",
                                "é",
                                "\xe4\xb8\xad",
                                R"(\ud800)",
                                R"(\udfff1)",
                                R"(\ud83d\ude00)",
                                "\xef\xbf\xbf"};
    const QByteArray ids[] = {"", R"(,"id":7)", R"(,"id":"t")", R"(,"id":[null])"};
    for (const QByteArray &text : texts) {
        for (const QByteArray &id : ids) {
            for (const char *separator : {",", "."}) {
                const QByteArray sep = QByteArray(R"(,"separator":")") + separator + '"';
                compareWithQt(m_table,
                              R"({"calc":"transformer","core":"toroid","fields":{"editA":")" + text
                                      + R"(","editVp":"230"},"cells":{"1,2":")" + text + R"("})"
                                      + sep + id + '}');
                compareWithQt(
                        m_table,
                        R"({"calc":"coil","coil":"multi","want":"inductance","fields":{"editN":")"
                                + text + R"(","editL":"10","editDk":"20","editH":"5"})" + sep + id
                                + '}');
                compareWithQt(m_table,
                              R"({"calc":"linkage","changed":"editD1","fields":{"editD1":")" + text
                                      + R"("})" + sep + id + '}');
            }
        }
    }
}

// Design requests over a wide spread of cores, windings, coils and options: every answer the
// tool writes directly is the one Qt writes for the reference object.
void TestCalcAnswers::designAnswersSameBytesAsQt()
{
    QRandomGenerator random(2026);
    const auto pick = [&](std::initializer_list<const char *> list) {
        return QByteArray(list.begin()[random.bounded(int(list.size()))]);
    };
    const auto decimal = [&](double low, double high, const char *separator) {
        const double x = low + random.generateDouble() * (high - low);
        return QByteArray::number(x, 'f', random.bounded(4)).replace('.', separator);
    };
    int direct = 0;
    for (int i = 0; i < 600; ++i) {
        const char *sep = random.bounded(2) ? "," : ".";
        const QByteArray id = pick({"", R"(,"id":1)", R"(,"id":"a")", R"(,"id":[null])"});
        QByteArray request;
        switch (i % 3) {
        case 0: {
            QByteArray cells;
            const int secondaries = 1 + random.bounded(5);
            for (int row = 2; row < 2 + secondaries; ++row) {
                cells += QByteArray(row > 2 ? "," : "") + "\"1," + QByteArray::number(row) + "\":\""
                        + decimal(1, 60, sep) + "\",\"2," + QByteArray::number(row) + "\":\""
                        + decimal(0.01, 3, sep) + '"';
            }
            request = R"({"calc":"transformer-design","core":")"
                    + pick({"EI", "double-C", "UI", "C", "toroid"}) + R"(","fields":{"editA":")"
                    + decimal(16, 50, sep) + R"(","editH":")" + decimal(16, 90, sep)
                    + R"(","editB":")" + decimal(10, 80, sep) + R"(","editC":")"
                    + decimal(4, 40, sep) + R"(","editDmax":")" + decimal(60, 160, sep)
                    + R"(","editDmin":")" + decimal(25, 70, sep) + R"(","editJ":")"
                    + decimal(0.5, 6, sep) + R"("},"cells":{)" + cells + R"(},"design":{"grade":)"
                    + pick({"1", "2"}) + R"(,"wall_mm":)" + pick({"0", "0.3", "1", "2.5"})
                    + R"(,"hot_C":)" + pick({"-40", "20", "75", "105.5"}) + R"(},"separator":")"
                    + sep + '"' + id + '}';
            break;
        }
        case 1:
            request = R"({"calc":"coil-design","coil":")"
                    + pick({"single", "multi", "flat-round", "flat-square", "toroid"})
                    + R"(","want":")" + pick({"inductance", "turns"}) + R"(","fields":{"editN":")"
                    + decimal(1, 2000, sep) + R"(","editInd":")" + decimal(0.05, 5000, sep)
                    + R"(","editL":")" + decimal(1, 100, sep) + R"(","editDk":")"
                    + decimal(3, 80, sep) + R"(","editH":")" + decimal(0.5, 20, sep)
                    + R"(","editD1":")" + decimal(3, 40, sep) + R"(","editD2":")"
                    + decimal(30, 100, sep) + R"(","editDp":")" + decimal(0, 2, sep)
                    + R"("},"separator":")" + sep + '"' + id + '}';
            break;
        default:
            request = R"({"calc":"wire",")" + pick({"diameter_mm", "area_mm2"}) + "\":"
                    + QByteArray::number(std::pow(10.0, 7 * random.generateDouble() - 4), 'g', 17)
                    + id + '}';
            break;
        }
        compareWithQt(m_table, request);
        if (QTest::currentTestFailed()) {
            qWarning() << request;
            return;
        }
        fnSetDirectAnswers(true);
        const QJsonObject object = QJsonDocument::fromJson(request).object();
        const QString calc = object.value(QLatin1String("calc")).toString();
        const Reply reply = m_table.value(calc)(object, u',');
        QCOMPARE(!reply.text.isEmpty(), reply.error.isEmpty());
        direct += reply.error.isEmpty() ? 1 : 0;
    }
    // More than half of them are answers, not errors.
    QVERIFY2(direct > 300, qPrintable(QString::number(direct)));
}

// The direct writer's numbers against Qt's own, for values where its forms meet: whole
// numbers about 2^53, decimals against exponents, the longest and the shortest digits; and
// numbers rounded to five digits.
void TestCalcAnswers::numbersAsQtWritesThem()
{
    const auto qt = [](double value) {
        const QByteArray array = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
        return array.sliced(1, array.size() - 2);
    };
    const auto check = [&](double value) {
        QByteArray direct;
        fnAppendJsonNumber(direct, value);
        QCOMPARE(direct, qt(value));
    };
    constexpr double Two53 = 9007199254740992.0;
    // clang-format off
    const double values[] = {0.0, -0.0, 1, -1, 100000, 123456, 1e15, 1e16, 1e21, 1e22, Two53,
                             Two53 + 2, -Two53, -Two53 - 2, Two53 - 1, 4.5e15, 1.25e16, 0.1,
                             0.0001, 0.00012345, 1e-5, 1.2345e-5, 123456.5, 0.11483, 5e-324,
                             1e-300, 1.5e300, std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(), 1e100, 1.5e-100,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // clang-format on
    for (const double value : values) {
        check(value);
        check(-value);
        if (QTest::currentTestFailed())
            return;
    }
    // Rounded to five digits, by the writer's own way, against Qt writing the rounded double;
    // on both sides of every power of ten, where the decimal exponent is easily one off.
    const auto checkRounded = [&](double value) {
        AnswerWriter writer(true);
        writer.rounded("x", value);
        QCOMPARE(writer.reply().text, "\"x\":" + qt(fnFiveDigits(value)));
    };
    for (int power = -25; power <= 25; ++power) {
        double value = std::pow(10.0, power);
        for (int i = 0; i < 4; ++i)
            value = std::nextafter(value, 0.0);
        for (int i = 0; i < 8; ++i) {
            checkRounded(value);
            checkRounded(-value);
            checkRounded(value * 0.999995);
            checkRounded(value * 1.00005);
            value = std::nextafter(value, 1e300);
        }
        if (QTest::currentTestFailed())
            return;
    }
    for (const double value : values) {
        checkRounded(value);
        if (QTest::currentTestFailed())
            return;
    }

    QRandomGenerator random(53);
    for (int i = 0; i < 20000; ++i) {
        // Any bit pattern; a few significant digits at any scale; whole numbers around 2^53.
        const quint64 bits = random.generate64();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        check(any);
        const int digits = 1 + random.bounded(17);
        const double mantissa = std::floor(random.generateDouble() * std::pow(10.0, digits));
        check(mantissa * std::pow(10.0, random.bounded(-30, 30) - digits));
        check(std::ldexp(double(random.bounded(-1000, 1000)), 43 + random.bounded(12)));
        checkRounded(any);
        checkRounded(mantissa * std::pow(10.0, random.bounded(-30, 30) - digits));
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_GUILESS_MAIN(TestCalcAnswers)
#include "tst_calcanswers.moc"
