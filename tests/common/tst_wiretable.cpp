// The wire a winding can be bought in: the metric enamelled-wire series, AWG sizes and the
// copper constants.

#include "common/WireTable.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace WireTable;

class TestWireTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void iecRowsAsPrinted_data();
    void iecRowsAsPrinted();
    void iecIncreaseGrowsSmoothly();
    void wireForArea_data();
    void wireForArea();
    void awgDiameters_data();
    void awgDiameters();
    void copperAtTemperature();
};

namespace {

double areaOf(double d)
{
    return std::numbers::pi / 4 * d * d;
}

} // namespace

// Rows of IEC 60317-0-1:2013 Table 1 (nominal diameter, maximum overall diameter grade 1 and
// grade 2), from memory of the printed table; cross-checked by iecIncreaseGrowsSmoothly and,
// for 0,100 mm grade 1, by the figure wire makers quote from the standard (0,108 mm to
// 0,117 mm overall).
void TestWireTable::iecRowsAsPrinted_data()
{
    QTest::addColumn<double>("nominal");
    QTest::addColumn<double>("grade1");
    QTest::addColumn<double>("grade2");
    QTest::newRow("0,050") << 0.050 << 0.060 << 0.065;
    QTest::newRow("0,100") << 0.100 << 0.117 << 0.125;
    QTest::newRow("0,200") << 0.200 << 0.226 << 0.239;
    QTest::newRow("0,500") << 0.500 << 0.544 << 0.566;
    QTest::newRow("1,000") << 1.000 << 1.062 << 1.094;
    QTest::newRow("2,000") << 2.000 << 2.074 << 2.112;
    QTest::newRow("5,000") << 5.000 << 5.093 << 5.141;
}

void TestWireTable::iecRowsAsPrinted()
{
    QFETCH(double, nominal);
    QFETCH(double, grade1);
    QFETCH(double, grade2);
    const auto wire = fnIecWireForArea(areaOf(nominal));
    QVERIFY(wire);
    QCOMPARE(wire->nominal_mm, nominal);
    QCOMPARE(fnOverallDiameter(*wire, 1), grade1);
    QCOMPARE(fnOverallDiameter(*wire, 2), grade2);
}

// The enamel's increase over the bare diameter grows with the diameter and never shrinks, in
// both grades, and grade 2 is always thicker: a mistyped digit in the table breaks this.
void TestWireTable::iecIncreaseGrowsSmoothly()
{
    const auto series = fnIecSeries();
    QVERIFY(series.size() > 40);
    for (std::size_t i = 0; i < series.size(); ++i) {
        const IecWire &w = series[i];
        QVERIFY2(w.grade1Max_mm > w.nominal_mm && w.grade2Max_mm > w.grade1Max_mm,
                 qPrintable(QString::number(w.nominal_mm)));
        if (i == 0)
            continue;
        const IecWire &before = series[i - 1];
        const double eps = 1e-9;
        QVERIFY2(w.nominal_mm > before.nominal_mm, qPrintable(QString::number(w.nominal_mm)));
        QVERIFY2(w.grade1Max_mm - w.nominal_mm >= before.grade1Max_mm - before.nominal_mm - eps,
                 qPrintable(QString::number(w.nominal_mm)));
        QVERIFY2(w.grade2Max_mm - w.nominal_mm >= before.grade2Max_mm - before.nominal_mm - eps,
                 qPrintable(QString::number(w.nominal_mm)));
    }
}

void TestWireTable::wireForArea_data()
{
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("iec"); // 0: none
    QTest::addColumn<int>("awg"); // -99: none
    // 0,78 mm bare, as a page's table shows it: nobody sells it; 0,75 mm is too thin.
    QTest::newRow("0,78 mm") << areaOf(0.78) << 0.800 << 20;
    // Exactly a table diameter, and exactly AWG 20's, find themselves.
    QTest::newRow("0,800 mm") << areaOf(0.8) << 0.800 << 20;
    QTest::newRow("AWG 20, 0,8118 mm") << areaOf(0.8117) << 0.850 << 20;
    QTest::newRow("just above 0,800 mm") << areaOf(0.8) * 1.0001 << 0.850 << 20;
    QTest::newRow("tiny") << 1e-6 << 0.020 << 46;
    QTest::newRow("above 5 mm") << areaOf(5.01) << 0.0 << 4;
    QTest::newRow("above 0000") << areaOf(11.7) << 0.0 << -99;
    QTest::newRow("zero") << 0.0 << 0.0 << -99;
    QTest::newRow("negative") << -1.0 << 0.0 << -99;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0.0 << -99;
}

void TestWireTable::wireForArea()
{
    QFETCH(double, area);
    QFETCH(double, iec);
    QFETCH(int, awg);
    const auto wire = fnIecWireForArea(area);
    QCOMPARE(wire ? wire->nominal_mm : 0.0, iec);
    const auto gauge = fnAwgForArea(area);
    QCOMPARE(gauge.value_or(-99), awg);
}

// Diameters printed in the AWG table of ASTM B258 (from memory; mm, to half a unit of the
// last printed place), against the
// gauge's formula; 0000 and 36 are its defining points (0,46 in and 0,005 in).
void TestWireTable::awgDiameters_data()
{
    QTest::addColumn<int>("gauge");
    QTest::addColumn<double>("printed");
    QTest::newRow("0000") << -3 << 11.684;
    QTest::newRow("10") << 10 << 2.588;
    QTest::newRow("18") << 18 << 1.024;
    QTest::newRow("20") << 20 << 0.812;
    QTest::newRow("24") << 24 << 0.511;
    QTest::newRow("30") << 30 << 0.255;
    QTest::newRow("36") << 36 << 0.127;
    QTest::newRow("40") << 40 << 0.0799;
}

void TestWireTable::awgDiameters()
{
    QFETCH(int, gauge);
    QFETCH(double, printed);
    QVERIFY2(std::abs(fnAwgDiameter(gauge) - printed) <= 0.0005 + 1e-4 * printed,
             qPrintable(QString::number(fnAwgDiameter(gauge))));
}

// 10 m of 0,5 mm² annealed copper: 0,34482 Ω at 20 °C, 0,4194 Ω at 75 °C (a rise of 55 K at
// 0,393 %/K), 44,45 g.
void TestWireTable::copperAtTemperature()
{
    QVERIFY(std::abs(fnCopperResistance(10, 0.5, 20) - 0.34482) < 1e-5);
    QVERIFY(std::abs(fnCopperResistance(10, 0.5, 75) - 0.34482 * 1.21615) < 1e-5);
    QVERIFY(std::abs(fnCopperMass(10, 0.5) - 44.45) < 1e-9);
}

QTEST_APPLESS_MAIN(TestWireTable)
#include "tst_wiretable.moc"
