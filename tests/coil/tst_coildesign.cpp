// Exact coil inductance: elliptic integrals, Nagaoka's coefficient, Rosa's round-wire
// corrections, the multi-layer filament sum and the three flat and toroidal shapes.

#include "coil/CoilDesign.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace CoilDesign;

class TestCoilDesign : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void elliptic_data();
    void elliptic();
    void nagaokaAnchors_data();
    void nagaokaAnchors();
    void currentSheetAnchor();
    void mutualCirclesLimits();
    void rosaCorrections();
    void roundWireMatchesLoopSum_data();
    void roundWireMatchesLoopSum();
    void multiLayerAnchors_data();
    void multiLayerAnchors();
    void thinMultiLayerIsCurrentSheet();
    void flatShapes();

private:
};

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Mu0 = 4e-4 * Pi; // µH/mm

bool near(double actual, double expected, double relative)
{
    return std::abs(actual - expected) <= relative * std::abs(expected);
}

QByteArray show(double actual, double expected)
{
    return QByteArray::number(actual, 'g', 10) + " vs " + QByteArray::number(expected, 'g', 10);
}

} // namespace

// K(m) and E(m) as tabulated (Abramowitz and Stegun, table 17.1; from memory, and checked
// against an independent arbitrary-precision evaluation, mpmath's ellipk and ellipe).
void TestCoilDesign::elliptic_data()
{
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("K");
    QTest::addColumn<double>("E");
    QTest::newRow("0") << 0.0 << Pi / 2 << Pi / 2;
    QTest::newRow("0.5") << 0.5 << 1.8540746773 << 1.3506438810;
    QTest::newRow("0.9") << 0.9 << 2.5780921133 << 1.1047747327;
    QTest::newRow("0.99") << 0.99 << 3.6956373629 << 1.0159935450;
}

void TestCoilDesign::elliptic()
{
    QFETCH(double, m);
    QFETCH(double, K);
    QFETCH(double, E);
    const Elliptic e = fnElliptic(m);
    QVERIFY2(near(e.K, K, 1e-9), show(e.K, K));
    QVERIFY2(near(e.E, E, 1e-9), show(e.E, E));
}

// Nagaoka's coefficient as published for these length-to-diameter ratios.
void TestCoilDesign::nagaokaAnchors_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("K");
    QTest::newRow("0.1") << 0.1 << 0.203324;
    QTest::newRow("0.2") << 0.2 << 0.319825;
    QTest::newRow("0.4") << 0.4 << 0.471865;
    QTest::newRow("0.5") << 0.5 << 0.525510;
    QTest::newRow("0.75") << 0.75 << 0.623011;
    QTest::newRow("1.0") << 1.0 << 0.688423;
}

void TestCoilDesign::nagaokaAnchors()
{
    QFETCH(double, ratio);
    QFETCH(double, K);
    // The coefficient depends only on the ratio.
    QVERIFY2(std::abs(fnNagaoka(ratio * 20, 20) - K) < 1e-6, show(fnNagaoka(ratio * 20, 20), K));
    QVERIFY2(std::abs(fnNagaoka(ratio * 3, 3) - K) < 1e-6, show(fnNagaoka(ratio * 3, 3), K));
}

// 10 turns, 20 mm long on 10 mm: 0,40373 µH as a current sheet.
void TestCoilDesign::currentSheetAnchor()
{
    QVERIFY2(near(fnCurrentSheet(10, 20, 10), 0.40373, 2e-5),
             show(fnCurrentSheet(10, 20, 10), 0.40373));
    // A very long sheet tends to the ideal solenoid μ0 π D² N² / (4 l).
    const double ideal = Mu0 * Pi * 100 * 1e6 / (4 * 1e5);
    QVERIFY2(near(fnCurrentSheet(1000, 1e5, 10), ideal, 1e-4),
             show(fnCurrentSheet(1000, 1e5, 10), ideal));
}

// Maxwell's formula against its two limits: close circles μ0 a (ln(8a / s) − 2), far circles
// the dipole μ0 π r1² r2² / (2 z³).
void TestCoilDesign::mutualCirclesLimits()
{
    const double close = Mu0 * 100 * (std::log(800.0 / 0.5) - 2);
    QVERIFY2(near(fnMutualCircles(100, 100, 0.5), close, 1e-4),
             show(fnMutualCircles(100, 100, 0.5), close));
    const double far = Mu0 * Pi * 1 * 4 / (2 * 1e6);
    QVERIFY2(near(fnMutualCircles(1, 2, 100), far, 1e-3), show(fnMutualCircles(1, 2, 100), far));
}

// G for touching turns is 5/4 − ln 2; H of two turns is the mean of ln|u| over two touching
// bands less ln 1, worked out by hand: 3/2 − 2 ln 2. H grows towards ln(2π) − 3/2 and does not
// jump where the sum gives way to the series.
void TestCoilDesign::rosaCorrections()
{
    QVERIFY(std::abs(fnRosaG(1, 1) - (1.25 - std::log(2.0))) < 1e-12);
    QVERIFY(std::abs(fnRosaG(0.5, 1) - (1.25 - std::log(4.0))) < 1e-12);
    QCOMPARE(fnRosaH(1), 0.0);
    QVERIFY(std::abs(fnRosaH(2) - (1.5 - 2 * std::log(2.0))) < 1e-12);
    // Published values of H (Rosa 1907, as tabulated by Grover; from memory): 0,1663 for 3
    // turns, 0,2664 for 10. They agree with the sum worked out above.
    QVERIFY(std::abs(fnRosaH(3) - 0.1663) < 5e-5);
    QVERIFY(std::abs(fnRosaH(10) - 0.2664) < 5e-5);
    double before = fnRosaH(2);
    for (int n = 3; n < 200; ++n) {
        const double h = fnRosaH(n);
        QVERIFY2(h > before && h - before < 0.06, qPrintable(QString::number(n)));
        before = h;
    }
    QVERIFY(std::abs(fnRosaH(1e7) - (std::log(2 * Pi) - 1.5)) < 1e-5);
}

// The round-wire inductance against the plain sum over the coil's turns: each turn a circle
// of round wire with μ0 a (ln(8a / ρ) − 7/4), every pair by Maxwell's formula. The two agree
// to the order of (pitch / diameter)², which Rosa's method neglects.
void TestCoilDesign::roundWireMatchesLoopSum_data()
{
    QTest::addColumn<int>("turns");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("wire");
    QTest::newRow("touching") << 10 << 10.0 << 30.0 << 1.0;
    QTest::newRow("spaced") << 20 << 40.0 << 50.0 << 0.8;
    QTest::newRow("few turns") << 3 << 3.0 << 40.0 << 0.5;
}

void TestCoilDesign::roundWireMatchesLoopSum()
{
    QFETCH(int, turns);
    QFETCH(double, length);
    QFETCH(double, diameter);
    QFETCH(double, wire);
    const double a = diameter / 2;
    const double pitch = length / turns;
    double sum = turns * Mu0 * a * (std::log(8 * a / (wire / 2)) - 1.75);
    for (int i = 0; i < turns; ++i) {
        for (int j = 0; j < turns; ++j) {
            if (i != j)
                sum += fnMutualCircles(a, a, std::abs(i - j) * pitch);
        }
    }
    const double rosa = fnSingleLayer(turns, length, diameter, wire);
    QVERIFY2(near(rosa, sum, 2e-3), show(rosa, sum));
    // And the correction matters: the sheet alone is further off.
    QVERIFY(std::abs(fnCurrentSheet(turns, length, diameter) - sum) > std::abs(rosa - sum));
}

void TestCoilDesign::multiLayerAnchors_data()
{
    QTest::addColumn<double>("turns");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<double>("expected");
    QTest::newRow("100 turns, 10 x 5 mm on 20 mm") << 100.0 << 10.0 << 20.0 << 5.0 << 157.9;
    // Brooks' coil: square section c × c, mean diameter 3c; L = 0,025491 c N² µH with c in
    // cm (Grover; from memory, and the same as its other published form 1,6994·10⁻⁶ a N² H
    // with the mean radius a = 1,5 c in metres), 254,91 µH for c = 10 mm and 100 turns.
    QTest::newRow("Brooks coil") << 100.0 << 10.0 << 30.0 << 10.0 << 254.91;
    QTest::newRow("Brooks coil, 1 mm") << 30.0 << 1.0 << 3.0 << 1.0 << 0.025491 * 0.1 * 900;
}

void TestCoilDesign::multiLayerAnchors()
{
    QFETCH(double, turns);
    QFETCH(double, length);
    QFETCH(double, diameter);
    QFETCH(double, thickness);
    QFETCH(double, expected);
    const double l = fnMultiLayer(turns, length, diameter, thickness);
    QVERIFY2(near(l, expected, 1e-3), show(l, expected));
}

// A long winding much thinner than its diameter is a current sheet. The field falls linearly
// across the winding, so the turns link on average the flux inside r_i + h/3 rather than the
// mean radius: the sheet to compare with has the diameter D − h/3.
void TestCoilDesign::thinMultiLayerIsCurrentSheet()
{
    const double multi = fnMultiLayer(50, 100, 20, 0.2);
    const double sheet = fnCurrentSheet(50, 100, 20 - 0.2 / 3);
    QVERIFY2(near(multi, sheet, 1e-3), show(multi, sheet));
    QVERIFY(!near(multi, fnCurrentSheet(50, 100, 20), 3e-3));
}

void TestCoilDesign::flatShapes()
{
    // Toroid, by hand: μ0 / 2π = 2·10⁻⁴ µH/mm; 100 turns, 10 mm high, 20 to 40 mm:
    // 2·10⁻⁴ · 10⁴ · 10 · ln 2 = 13,863 µH.
    QVERIFY2(near(fnToroid(100, 20, 40, 10), 13.8629, 1e-5), show(fnToroid(100, 20, 40, 10), 0));
    // Wheeler's flat spiral, by hand in inches: 10 turns from 20 to 60 mm: a = 20 mm =
    // 0,7874 in, c = 20 mm = 0,7874 in: 0,7874² · 100 / (19 · 0,7874) = 4,1442 µH.
    QVERIFY2(near(fnFlatSpiral(10, 20, 60), 4.1442, 1e-4), show(fnFlatSpiral(10, 20, 60), 4.1442));
    // Within its range (c > 0,2 a) Wheeler agrees with the exact inductance of a thin flat
    // winding of the same section to a few per cent.
    for (const auto &[in, out] : {std::pair {20.0, 60.0}, {40.0, 60.0}, {10.0, 80.0}}) {
        const double exact = fnMultiLayer(10, 0.05, (in + out) / 2, (out - in) / 2);
        QVERIFY2(near(fnFlatSpiral(10, in, out), exact, 0.05),
                 show(fnFlatSpiral(10, in, out), exact));
    }
    // Modified Wheeler for a square spiral, by hand: 10 turns, sides 20 and 60 mm: davg = 40,
    // ρ = 0,5; 2,34 · 4π·10⁻⁴ · 100 · 40 / 2,375 = 4,9526 µH. A square of side s holds more
    // than the circle of diameter s within it and less than the circle around it.
    QVERIFY2(near(fnSquareSpiral(10, 20, 60), 4.9526, 1e-4),
             show(fnSquareSpiral(10, 20, 60), 4.9526));
    QVERIFY(fnSquareSpiral(10, 20, 60) > fnFlatSpiral(10, 20, 60));
    QVERIFY(fnSquareSpiral(10, 20, 60) < fnFlatSpiral(10, 20 * std::sqrt(2), 60 * std::sqrt(2)));
}

QTEST_APPLESS_MAIN(TestCoilDesign)
#include "tst_coildesign.moc"
