// Runs the built wendrel-calc on request lines, good and bad, as a script would.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

class TestWendrelCalc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersEveryLine();
    void coreTypeSetsFillFactor_data();
    void coreTypeSetsFillFactor();
    void emptyInputSucceeds();
    void textsInBothLanguages();

private:
    // Feeds the lines to the tool; returns its answers and exit code (left alone when the tool
    // does not start or does not end).
    static QList<QJsonObject> run(const QByteArray &input, int &exitCode);
};

QList<QJsonObject> TestWendrelCalc::run(const QByteArray &input, int &exitCode)
{
    QProcess tool;
    tool.start(QStringLiteral(WENDREL_CALC), {});
    if (!tool.waitForStarted())
        return {};
    tool.write(input);
    tool.closeWriteChannel();
    // A tool that does not end leaves exitCode as the caller set it, which no check accepts.
    if (!tool.waitForFinished(30000))
        return {};
    exitCode = tool.exitCode();
    QList<QJsonObject> answers;
    const QList<QByteArray> lines = tool.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.isEmpty())
            answers << QJsonDocument::fromJson(line).object();
    }
    return answers;
}

void TestWendrelCalc::answersEveryLine()
{
    const QByteArray input =
            R"({"calc":"transformer","core":"EI","fields":{"editA":"25","editH":"32","editB":"12","editC":"38"},"cells":{"1,2":"12","2,2":"2"},"separator":",","id":7}
not json at all
{"calc":"format","value":0.125,"separator":","}
{"calc":"transformer","core":"EE","fields":{}}
{"calc":"transformer","core":"EI","fields":{"editZ":"1"}}
{"calc":"transformer","core":"EI","cells":{"0,0":"1"}}
{"calc":"transformer","core":"toroid","fields":{"editDmax":"90","editDmin":"50","editH":"40"},"thickness":4,"separator":"."}
{"calc":"read","text":12}
{"calc":"filter","text":"05","caret":2}
{"calc":"transformer","core":"EI","thickness":3}
[1,2]

{"calc":"transformer","core":"EI","marks":["editVp"],"fields":{"editVp":"220"}}
)";
    int exitCode = -1;
    const QList<QJsonObject> a = run(input, exitCode);
    QCOMPARE(exitCode, 1);
    QCOMPARE(a.size(), 12); // the blank line gets no answer

    QCOMPARE(a[0].value("id").toInt(), 7);
    QCOMPARE(a[0].value("status").toInt(), 728);
    const QJsonObject fields = a[0].value("fields").toObject();
    const QJsonObject cells = a[0].value("cells").toObject();
    QCOMPARE(fields.size(), 17);
    QCOMPARE(cells.size(), 30);
    QCOMPARE(fields.value("editPmax").toString(), QStringLiteral("38,7"));
    QCOMPARE(cells.value("3,1").toString(), QStringLiteral("1362"));
    QCOMPARE(cells.value("5,2").toString(), QStringLiteral("0,78"));
    QCOMPARE(a[0].value("marks").toArray(), QJsonArray());

    const auto errorOf = [&](int i) { return a[i].value("error").toString(); };
    QVERIFY(errorOf(1).startsWith("line 2: not JSON"));
    QCOMPARE(a[2].value("text").toString(), QStringLiteral("0,13"));
    QVERIFY(errorOf(3).contains("unknown core \"EE\""));
    QVERIFY(errorOf(4).contains("unknown field \"editZ\""));
    QVERIFY(errorOf(5).contains("unknown cell \"0,0\""));
    QCOMPARE(a[6].value("fields").toObject().value("editSc").toString(), QStringLiteral("8.00"));
    QCOMPARE(a[6].value("fields").toObject().value("editKc").toString(), QStringLiteral(".88"));
    QVERIFY(errorOf(7).contains("\"text\" must be a string"));
    QCOMPARE(a[8].value("text").toString(), QStringLiteral("5"));
    QCOMPARE(a[8].value("caret").toInt(), 1);
    QVERIFY(errorOf(9).contains("\"thickness\""));
    QVERIFY(errorOf(10).startsWith("line 11:"));
    // Marks given replace the fresh page's marks; the calculation then marks again.
    QCOMPARE(a[11].value("marks").toArray(),
             QJsonArray({"editA", "editH", "editB", "editC", "editSc", "editSw", "editVp"}));
}

void TestWendrelCalc::coreTypeSetsFillFactor_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("kc");
    // As on a page: the core type writes its first thickness entry's factor, a typed Kc
    // replaces it, and a chosen thickness entry replaces both.
    QTest::newRow("EI") << QByteArray(R"("core":"EI")") << "0,72";
    QTest::newRow("double-C") << QByteArray(R"("core":"double-C")") << "0,87";
    QTest::newRow("UI") << QByteArray(R"("core":"UI")") << "0,72";
    QTest::newRow("C") << QByteArray(R"("core":"C")") << "0,87";
    QTest::newRow("toroid") << QByteArray(R"("core":"toroid")") << "0,85";
    QTest::newRow("toroid, Kc typed")
            << QByteArray(R"("core":"toroid","fields":{"editKc":"0,8"})") << "0,8";
    QTest::newRow("toroid, Kc typed, thickness")
            << QByteArray(R"("core":"toroid","fields":{"editKc":"0,8"},"thickness":4)") << "0,88";
}

void TestWendrelCalc::coreTypeSetsFillFactor()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, kc);
    int exitCode = -1;
    const QList<QJsonObject> a =
            run(R"({"calc":"transformer","separator":",",)" + request + "}\n", exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(a.size(), 1);
    QCOMPARE(a[0].value("fields").toObject().value("editKc").toString(), kc);
}

void TestWendrelCalc::emptyInputSucceeds()
{
    int exitCode = -1;
    QVERIFY(run(QByteArray(), exitCode).isEmpty());
    QCOMPARE(exitCode, 0);
}

void TestWendrelCalc::textsInBothLanguages()
{
    int exitCode = -1;
    const QList<QJsonObject> a = run(R"({"calc":"text","number":722,"language":0}
{"calc":"text","number":202}
{"calc":"text","number":722,"language":7}
{"calc":"text","number":9999,"language":0}
)",
                                     exitCode);
    QCOMPARE(a.size(), 4);
    QCOMPARE(a[0].value("text").toString(),
             QStringLiteral("Start your calculation from Menu | Calc"));
    QCOMPARE(a[1].value("text").toString(), QStringLiteral("Катушка индуктивности"));
    QVERIFY(a[2].contains("error"));
    QCOMPARE(a[3].value("text").toString(), QString());
    QCOMPARE(exitCode, 1);
}

QTEST_GUILESS_MAIN(TestWendrelCalc)
#include "tst_wendrelcalc.moc"
