// Transformer design beyond the page: wire, layers and fit, losses and the voltage under
// load, on small examples worked out by hand below.

#include "transformer/TransformerDesign.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace TransformerDesign;

Q_DECLARE_METATYPE(TransformerDesign::Verdict)

class TestTransformerDesign : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bobbinWorkedExample();
    void verdict_data();
    void verdict();
    void toroidLayers();
    void gradeTwoIsThicker();
};

namespace {

constexpr double Pi = std::numbers::pi;

bool near(double actual, double expected, double relative = 1e-9)
{
    return std::abs(actual - expected) <= relative * std::abs(expected) + 1e-12;
}

QByteArray show(double actual, double expected)
{
    return QByteArray::number(actual, 'g', 12) + " vs " + QByteArray::number(expected, 'g', 12);
}

// An EI core with a 20 × 20 mm centre leg and a window 30 mm high (B) and 10 mm wide (C):
// 220 V, 0,1 A, 1000 turns in the primary and one secondary of 12 V, 1 A, 56 turns, at
// 2,5 A/mm². Bobbin wall 1 mm, 0,05 mm between layers, 75 °C.
const Core EI {false, 20, 20, 30, 10, 0, 0};
const Options Defaults {1, 1.0, 0.05, 75};

std::vector<Winding> windings(double secondaryTurns)
{
    return {{220, 0.1, 1000}, {12, 1, secondaryTurns}};
}

} // namespace

void TestTransformerDesign::bobbinWorkedExample()
{
    const Design d = fnDesign(EI, windings(56), 2.5, Defaults);
    QCOMPARE(d.windings.size(), std::size_t(2));
    const WindingDesign &p = d.windings[0];
    const WindingDesign &s = d.windings[1];

    // Wire: 0,1 A / 2,5 = 0,04 mm²; 0,224 mm has 0,0394 mm², so 0,236 mm (0,266 mm grade 1).
    // 1 A / 2,5 = 0,4 mm²; 0,710 mm has 0,3959 mm², so 0,750 mm (0,805 mm). AWG: 0,04 mm²
    // needs 0,2257 mm: AWG 31 is 0,2268 mm; 0,4 mm² needs 0,7136 mm: AWG 21 is 0,7230 mm.
    QCOMPARE(p.iec->nominal_mm, 0.236);
    QCOMPARE(p.overall_mm, 0.266);
    QCOMPARE(s.iec->nominal_mm, 0.750);
    QCOMPARE(s.overall_mm, 0.805);
    QCOMPARE(*p.awg, 31);
    QCOMPARE(*s.awg, 21);

    // Layers 30 − 2 = 28 mm long: floor(28 / 0,266) = 105 turns, 1000 turns in 10 layers,
    // 10 × 0,316 = 3,16 mm; floor(28 / 0,805) = 34, 56 turns in 2 layers, 2 × 0,855 = 1,71 mm.
    QCOMPARE(p.turnsPerLayer, 105);
    QCOMPARE(p.layers, 10);
    QVERIFY(near(p.build_mm, 3.16));
    QCOMPARE(s.turnsPerLayer, 34);
    QCOMPARE(s.layers, 2);
    QVERIFY(near(s.build_mm, 1.71));
    // 4,87 mm of the 10 − 1 = 9 mm across the window.
    QVERIFY(near(d.window.build_mm, 4.87));
    QVERIFY(near(d.window.room_mm, 9));
    QCOMPARE(d.window.verdict, Verdict::Fits);

    // Areas over the 300 mm² window.
    const double a236 = Pi / 4 * 0.236 * 0.236;
    const double a750 = Pi / 4 * 0.75 * 0.75;
    QVERIFY(near(d.window.copperArea_mm2, 1000 * a236 + 56 * a750));
    QVERIFY(near(d.window.copperFill, (1000 * a236 + 56 * a750) / 300));
    QVERIFY(near(d.window.insulatedArea_mm2,
                 1000 * Pi / 4 * 0.266 * 0.266 + 56 * Pi / 4 * 0.805 * 0.805));

    // Mean turns: 2 (20 + 20) = 80 mm plus 2π x, the primary's middle at x = 1 + 1,58 mm, the
    // secondary's at 1 + 3,16 + 0,855 mm.
    const double mltP = 80 + 2 * Pi * 2.58;
    const double mltS = 80 + 2 * Pi * 5.015;
    QVERIFY2(near(p.meanTurn_mm, mltP), show(p.meanTurn_mm, mltP));
    QVERIFY2(near(s.meanTurn_mm, mltS), show(s.meanTurn_mm, mltS));
    QVERIFY(near(p.length_m, mltP));
    QVERIFY(near(s.length_m, 56 * mltS / 1000));
    QVERIFY(near(s.mass_g, 8.89 * 56 * mltS / 1000 * a750));

    // Resistance ρ l / S at 20 °C, and 1 + 0,00393 · 55 times that at 75 °C.
    const double r1 = 0.017241 * mltP / a236;
    const double r2 = 0.017241 * 56 * mltS / 1000 / a750;
    QVERIFY2(near(p.resistance20_ohm, r1), show(p.resistance20_ohm, r1));
    QVERIFY(near(s.resistance20_ohm, r2));
    const double hot = 1 + 0.00393 * 55;
    QVERIFY(near(p.resistanceHot_ohm, r1 * hot));
    QVERIFY(near(d.copperLoss_W, 0.01 * r1 * hot + 1 * r2 * hot));
    QVERIFY(near(p.loss_W, 0.01 * r1 * hot));

    // Under load: 220 − 0,1 R1 across the primary's 1000 turns, 56 of them in the secondary,
    // less 1 A · R2. Back to 12 V: 12 / ((220 − 0,1 R1) / 1000 − R2 / 56) turns.
    QCOMPARE(d.regulation.size(), std::size_t(1));
    const Regulation &reg = d.regulation[0];
    const double loaded = (220 - 0.1 * r1 * hot) * 56 / 1000 - r2 * hot;
    QVERIFY(near(reg.noLoad_V, 12.32));
    QVERIFY2(near(reg.loaded_V, loaded), show(reg.loaded_V, loaded));
    QVERIFY(near(reg.sag_percent, (12 - loaded) / 12 * 100));
    const double turns = 12 / ((220 - 0.1 * r1 * hot) / 1000 - r2 * hot / 56);
    QVERIFY2(near(*reg.turnsForWanted, turns), show(*reg.turnsForWanted, turns));
    // Those turns do give 12 V, with the secondary's resistance grown with its length.
    const double r2Longer = r2 * hot * turns / 56;
    QVERIFY(near((220 - 0.1 * r1 * hot) * turns / 1000 - r2Longer, 12));
}

// The secondary's 34-turn layers of 0,855 mm on top of the primary's 3,16 mm, in 9 mm of
// room: 5 layers (170 turns) take 7,435 mm ≤ 8,1 mm; 6 layers 8,29 mm, tight; 7 layers
// 9,145 mm do not fit. A wall so thick that a layer holds no turn never fits.
void TestTransformerDesign::verdict_data()
{
    QTest::addColumn<double>("turns");
    QTest::addColumn<double>("wall");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("5 layers") << 170.0 << 1.0 << Verdict::Fits;
    QTest::newRow("6 layers") << 171.0 << 1.0 << Verdict::Tight;
    QTest::newRow("6 full layers") << 204.0 << 1.0 << Verdict::Tight;
    QTest::newRow("7 layers") << 205.0 << 1.0 << Verdict::DoesNotFit;
    QTest::newRow("fractional turn counts whole") << 170.2 << 1.0 << Verdict::Tight;
    QTest::newRow("no room in a layer") << 10.0 << 14.9 << Verdict::DoesNotFit;
    QTest::newRow("absurd turns") << 1e12 << 1.0 << Verdict::DoesNotFit;
}

void TestTransformerDesign::verdict()
{
    QFETCH(double, turns);
    QFETCH(double, wall);
    QFETCH(Verdict, verdict);
    Options options = Defaults;
    options.wall_mm = wall;
    QCOMPARE(fnDesign(EI, windings(turns), 2.5, options).window.verdict, verdict);
}

// A ring 60/30 mm, 20 mm high, taped 0,5 mm, and 100 turns of 1,0 mm wire (1,062 mm grade 1):
// the hole is 29 mm; the first layer holds floor(π (29 − 1,062) / 1,062) = 82 turns, the
// next, in a hole 2 × 1,112 mm smaller, floor(π (26,776 − 1,062) / 1,062) = 76.
void TestTransformerDesign::toroidLayers()
{
    const Core ring {true, 0, 20, 0, 0, 60, 30};
    const Options options {1, 0.5, 0.05, 75};
    const Winding w[] = {{230, 0.78, 100}};
    const Design d = fnDesign(ring, w, 1.0, options);
    const WindingDesign &p = d.windings[0];
    QCOMPARE(p.iec->nominal_mm, 1.0);
    QCOMPARE(p.turnsPerLayer, 82);
    QCOMPARE(p.layers, 2);
    QVERIFY(near(p.build_mm, 2.224));
    QVERIFY(near(d.window.room_mm, 14.5));
    QCOMPARE(d.window.verdict, Verdict::Fits);
    QVERIFY(near(d.window.area_mm2, Pi * 225));
    // Around the ring's 15 × 20 mm section: 70 mm plus 2π (0,5 + 1,112).
    QVERIFY(near(p.meanTurn_mm, 70 + 2 * Pi * 1.612));
    QVERIFY(d.regulation.empty());

    // 1000 turns: layers of 82, 76, 70, ... shrink until the hole closes.
    const Winding many[] = {{230, 0.78, 1000}};
    const Design full = fnDesign(ring, many, 1.0, options);
    QVERIFY(!full.windings[0].placed);
    QCOMPARE(full.window.verdict, Verdict::DoesNotFit);
}

void TestTransformerDesign::gradeTwoIsThicker()
{
    Options options = Defaults;
    options.grade = 2;
    const Design d = fnDesign(EI, windings(56), 2.5, options);
    QCOMPARE(d.windings[0].overall_mm, 0.283);
    QCOMPARE(d.windings[1].overall_mm, 0.834);
    QCOMPARE(d.windings[0].turnsPerLayer, 98); // floor(28 / 0,283)
}

QTEST_APPLESS_MAIN(TestTransformerDesign)
#include "tst_transformerdesign.moc"
