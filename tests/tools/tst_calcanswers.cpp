// The answers that wendrel-calc writes directly as text must be the bytes Qt writes for the
// same answer built as a QJsonObject, whatever the request holds.

#include "Requests.h"

#include <QJsonDocument>
#include <QTest>

class TestCalcAnswers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameBytesAsQt_data();
    void sameBytesAsQt();
    void sameBytesForEveryTextAndId();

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

    // Design requests read the page's answer whichever form it takes.
    row("transformer design",
        R"({"calc":"transformer-design","core":"EI","fields":{"editA":"25","editH":"32","editB":"38","editC":"12"},"cells":{"1,2":"12","2,2":"2"},"separator":",","id":4})",
        false);
    row("coil design",
        R"({"calc":"coil-design","coil":"single","want":"inductance","fields":{"editN":"10","editL":"20","editDk":"10","editDp":"0.3"},"separator":"."})",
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

QTEST_GUILESS_MAIN(TestCalcAnswers)
#include "tst_calcanswers.moc"
