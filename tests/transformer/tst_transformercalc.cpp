// The transformer calculation on texts: worked examples, bad inputs and their marks, the
// status text, the fill factors of the thickness lists, with both decimal separators.

#include "common/NumericField.h"
#include "transformer/TransformerCalc.h"

#include <QTest>

using namespace Transformer;

using Texts = QMap<QString, QString>; // field name or "column,row" -> text

namespace {

TransModel pageWith(const Texts &texts, QChar separator, bool toroid = false)
{
    TransModel model = fnFreshTransPage(separator);
    model.toroid = toroid;
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (const auto field = fnTransFieldFromName(it.key())) {
            model.field(*field) = it.value();
        } else {
            const QStringList cr = it.key().split(u',');
            model.cell(cr[0].toInt(), cr[1].toInt()) = it.value();
        }
    }
    return model;
}

QStringList marked(const TransModel &model)
{
    QStringList names;
    for (int i = 0; i < TransFieldCount; ++i) {
        if (model.marks[std::size_t(i)])
            names << fnTransFieldName(TransField(i));
    }
    return names;
}

QString text(const TransModel &model, const QString &name)
{
    if (const auto field = fnTransFieldFromName(name))
        return model.field(*field);
    const QStringList cr = name.split(u',');
    return model.cell(cr[0].toInt(), cr[1].toInt());
}

const Texts workedCore = {{"editA", "25"}, {"editH", "32"}, {"editB", "12"}, {"editC", "38"}};

Texts with(Texts base, const Texts &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Every cell of columns 3 to 5, and the primary's voltage and current, hold the zero.
Texts zeroWinding(const QString &zero)
{
    Texts t = {{"1,1", zero}, {"2,1", zero}};
    for (int r = 1; r <= 6; ++r) {
        for (int c = 3; c <= 5; ++c)
            t.insert(QStringLiteral("%1,%2").arg(c).arg(r), zero);
    }
    return t;
}

} // namespace

class TestTransformerCalc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void calculation_data();
    void calculation();
    void freshPage_data();
    void freshPage();
    void noSecondaryKeepsPrimaryCurrent();
    void zeroCurrentDensityNeverDividesByZero();
    void checkGroupsMarkEveryFailingField();
    void cellReading();
    void resetsKeepWhatTheyShould();
    void fillFactors_data();
    void fillFactors();
    void thicknessChoiceLeavesMarks();
};

void TestTransformerCalc::calculation_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("toroid");
    QTest::addColumn<Texts>("input");
    QTest::addColumn<Texts>("expected");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<int>("status");

    const Texts workedLoad = {{"1,2", "12"}, {"2,2", "2"}};
    const Texts workedResults = {
            {"editSc", "8,00"}, {"editSw", "4,56"}, {"editPmax", "38,7"}, {"editPtr", "24,0"},
            {"1,2", "12,0"},    {"2,2", "2,00"},    {"1,1", "220"},       {"2,1", "0,11"},
            {"3,1", "1362"},    {"4,1", "0,03"},    {"5,1", "0,20"},      {"3,2", "74,3"},
            {"4,2", "0,48"},    {"5,2", "0,78"},    {"1,3", "0,00"},      {"2,6", "0,00"},
            {"3,6", "0,00"},    {"5,6", "0,00"},
    };
    QTest::newRow("worked example") << QChar(u',') << false << with(workedCore, workedLoad)
                                    << workedResults << QStringList() << 728;

    // With a full stop the live filter drops the leading zero of field texts; cells have no
    // filter and keep theirs.
    QTest::newRow("worked example, full stop")
            << QChar(u'.') << false << with(workedCore, workedLoad)
            << Texts {{"editSc", "8.00"},  {"editSw", "4.56"}, {"editPmax", "38.7"},
                      {"editPtr", "24.0"}, {"editKc", ".72"},  {"editKPD", ".95"},
                      {"2,1", "0.11"},     {"3,1", "1362"},    {"4,2", "0.48"},
                      {"5,2", "0.78"},     {"1,2", "12.0"}}
            << QStringList() << 728;

    QTest::newRow("load above core power")
            << QChar(u',') << false << with(workedCore, {{"1,2", "24"}, {"2,2", "2"}})
            << with(zeroWinding(QStringLiteral("0,00")),
                    {{"editPtr", "48"}, {"editPmax", "38,7"}, {"1,2", "24,0"}})
            << QStringList {"editPtr"} << 727;

    QTest::newRow("toroid") << QChar(u',') << true
                            << Texts {{"editDmax", "90"}, {"editDmin", "50"}, {"editH", "40"}}
                            << Texts {{"editSc", "8,00"}, {"editSw", "19,6"}} << QStringList()
                            << 725;

    QTest::newRow("toroid ignores A, B, C")
            << QChar(u',') << true
            << Texts {{"editDmax", "90"}, {"editDmin", "50"}, {"editH", "40"},
                      {"editA", "-1"},    {"editB", "x"},     {"editC", "0"}}
            << Texts {{"editSc", "8,00"}, {"editA", "-1"}, {"editB", "x"}} << QStringList() << 725;

    QTest::newRow("toroid Dmin >= Dmax")
            << QChar(u',') << true
            << Texts {{"editDmax", "30"}, {"editDmin", "30"}, {"editH", "40"}}
            << Texts {{"editSc", "0"}, {"editSw", "7,07"}}
            << QStringList {"editDmax", "editDmin", "editSc"} << 723;

    QTest::newRow("toroid Dmax 0")
            << QChar(u',') << true << Texts {{"editDmin", "20"}, {"editH", "10"}}
            << Texts {{"editDmax", "0"}, {"editDmin", "20"}, {"editSw", "3,14"}}
            << QStringList {"editDmax", "editDmin", "editSc"} << 723;

    QTest::newRow("other cores ignore Dmax, Dmin")
            << QChar(u',') << false << with(workedCore, {{"editDmax", "-5"}, {"editDmin", "abc"}})
            << Texts {{"editDmax", "-5"}, {"editDmin", "abc"}, {"editSc", "8,00"}} << QStringList()
            << 725;

    QTest::newRow("core too small, Sc rounds to 0")
            << QChar(u',') << false
            << Texts {{"editA", "0,1"}, {"editH", "0,1"}, {"editB", "12"}, {"editC", "38"}}
            << Texts {{"editSc", "0"}, {"editPmax", "0,00"}} << QStringList {"editSc"} << 723;

    QTest::newRow("negative frequency stays shown")
            << QChar(u',') << false << with(workedCore, {{"editF", "-50"}})
            << Texts {{"editF", "-50"}, {"editPmax", "0,00"}} << QStringList {"editF"} << 726;

    QTest::newRow("zero with decimals shows 0")
            << QChar(u',') << false << with(workedCore, {{"editBi", "0,00"}})
            << Texts {{"editBi", "0"}} << QStringList {"editBi"} << 726;

    QTest::newRow("unreadable dimension shows 0")
            << QChar(u',') << false << with(workedCore, {{"editA", "2a"}})
            << Texts {{"editA", "0"}, {"editSc", "0"}} << QStringList {"editA", "editSc"} << 723;

    QTest::newRow("missing window, load given")
            << QChar(u',') << false
            << Texts {{"editA", "25"}, {"editH", "32"}, {"1,2", "12"}, {"2,2", "2"}}
            << with(zeroWinding(QStringLiteral("0,00")), {{"editPtr", "24"}, {"editSw", "0"}})
            << QStringList {"editB", "editC", "editSw", "editPtr"} << 724;

    QTest::newRow("primary voltage 0")
            << QChar(u',') << false << with(workedCore, with(workedLoad, {{"editVp", "0"}}))
            << with(zeroWinding(QStringLiteral("0,00")), {{"editVp", "0"}})
            << QStringList {"editVp"} << 728;

    QTest::newRow("voltage without current")
            << QChar(u',') << false << with(workedCore, {{"1,3", "6"}, {"2,3", ""}})
            << Texts {{"1,3", "6,00"}, {"2,3", "0,00"}, {"3,3", "0,00"},
                      {"4,3", "0,00"}, {"5,3", "0,00"}, {"editPtr", "0,00"}}
            << QStringList() << 725;

    QTest::newRow("unreadable cells read as zero")
            << QChar(u',') << false
            << with(workedCore, {{"1,2", "abc"}, {"2,2", "-3"}, {"1,4", "12"}, {"2,4", "2"}})
            << Texts {{"1,2", "0,00"}, {"2,2", "0,00"}, {"3,2", "0,00"}, {"3,4", "74,3"}}
            << QStringList() << 728;
}

void TestTransformerCalc::calculation()
{
    QFETCH(QChar, separator);
    QFETCH(bool, toroid);
    QFETCH(Texts, input);
    QFETCH(Texts, expected);
    QFETCH(QStringList, marks);
    QFETCH(int, status);

    TransModel model = pageWith(input, separator, toroid);
    QCOMPARE(prCalcOnPage(model), status);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(text(model, it.key()) + " (" + it.key() + ')', it.value() + " (" + it.key() + ')');
    QCOMPARE(marked(model), marks);
}

void TestTransformerCalc::freshPage_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("zero");
    QTest::addColumn<QString>("kc");
    QTest::newRow("comma") << QChar(u',') << "0,00"
                           << "0,72";
    QTest::newRow("full stop") << QChar(u'.') << ".00"
                               << ".72";
}

void TestTransformerCalc::freshPage()
{
    QFETCH(QChar, separator);
    QFETCH(QString, zero);
    QFETCH(QString, kc);
    const TransModel model = fnFreshTransPage(separator);
    for (TransField f : {TransField::A, TransField::H, TransField::B, TransField::C,
                         TransField::Dmax, TransField::Dmin, TransField::Sc, TransField::Sw})
        QCOMPARE(model.field(f), QStringLiteral("0"));
    QCOMPARE(model.field(TransField::Pmax), zero);
    QCOMPARE(model.field(TransField::Ptr), zero);
    QCOMPARE(model.field(TransField::Vp), QStringLiteral("220"));
    QCOMPARE(model.field(TransField::F), QStringLiteral("50"));
    QCOMPARE(model.field(TransField::Kc), kc);
    QCOMPARE(marked(model), QStringList({"editA", "editH", "editB", "editC", "editSc", "editSw"}));
    const QString cellZero = fnFormatNumber(0, separator);
    for (int c = 1; c <= 5; ++c) {
        for (int r = 1; r <= 6; ++r)
            QCOMPARE(model.cell(c, r), cellZero);
    }
    TransModel again = model;
    QCOMPARE(prCalcOnPage(again), 723);
}

void TestTransformerCalc::noSecondaryKeepsPrimaryCurrent()
{
    TransModel model = pageWith(workedCore, u',');
    model.cell(2, 1) = QStringLiteral("7,77");
    QCOMPARE(prCalcOnPage(model), 725);
    QCOMPARE(model.field(TransField::Ptr), QStringLiteral("0,00"));
    QCOMPARE(model.cell(1, 1), QStringLiteral("220"));
    QCOMPARE(model.cell(3, 1), QStringLiteral("0,00")); // written, then replaced
    QCOMPARE(model.cell(2, 1), QStringLiteral("7,77"));
}

void TestTransformerCalc::zeroCurrentDensityNeverDividesByZero()
{
    // J at 0 zeroes Pmax; a load that rounds to 0 VA still lets the winding table run, and
    // its wire sizes cannot be computed: they show zero, never inf or nan.
    TransModel model =
            pageWith(with(workedCore, {{"editJ", "0"}, {"1,2", "0,01"}, {"2,2", "0,01"}}), u',');
    QCOMPARE(prCalcOnPage(model), 726);
    QCOMPARE(model.field(TransField::Ptr), QStringLiteral("0,00"));
    QCOMPARE(model.cell(3, 2), QStringLiteral("0,06"));
    QCOMPARE(model.cell(4, 2), QStringLiteral("0,00"));
    QCOMPARE(model.cell(5, 2), QStringLiteral("0,00"));
    QVERIFY(model.mark(TransField::J));
}

void TestTransformerCalc::checkGroupsMarkEveryFailingField()
{
    TransModel model = fnNewTransModel(u',');
    model.marks.fill(false);
    QVERIFY(!fnTestZeroInput(model, QStringLiteral("Pmax")));
    QCOMPARE(marked(model),
             QStringList({"editSc", "editSw", "editF", "editKPD", "editBi", "editJ", "editKc",
                          "editKw"}));
    TransModel other = fnNewTransModel(u',');
    QVERIFY(fnTestZeroInput(other, QStringLiteral("pmax"))); // names are exact
    QVERIFY(fnTestZeroInput(other, QString()));
    QCOMPARE(marked(other), QStringList());
}

void TestTransformerCalc::cellReading()
{
    TransModel model = fnNewTransModel(u',');
    const QStringList texts {"", "abc", "0", "-3", "2,5"};
    const double values[] = {0, 0, 0, 0, 2.5};
    for (int i = 0; i < texts.size(); ++i) {
        model.cell(1, 2) = texts[i];
        QCOMPARE(fnGetStrGrNumber(model, 1, 2), values[i]);
    }
}

void TestTransformerCalc::resetsKeepWhatTheyShould()
{
    TransModel model = fnNewTransModel(u',');
    model.cell(1, 2) = QStringLiteral("12");
    model.cell(2, 2) = QStringLiteral("2");
    model.cell(3, 2) = QStringLiteral("74,3");
    prZeroWire(model);
    QCOMPARE(model.cell(1, 2), QStringLiteral("12"));
    QCOMPARE(model.cell(2, 2), QStringLiteral("2"));
    QCOMPARE(model.cell(3, 2), QStringLiteral("0,00"));
    prZeroVA(model);
    QCOMPARE(model.cell(1, 2), QStringLiteral("0,00"));

    model.mark(TransField::Vp) = true;
    model.mark(TransField::A) = true;
    prInitDataTrans(model);
    QVERIFY(!model.mark(TransField::Vp));
    QVERIFY(model.mark(TransField::A));
}

void TestTransformerCalc::fillFactors_data()
{
    QTest::addColumn<CoreType>("core");
    QTest::addColumn<QStringList>("thicknesses");
    QTest::addColumn<QStringList>("factors");
    // clang-format off
    QTest::newRow("EI laminated") << CoreType::EILaminated << QStringList{"0.1", "0.2", "0.35"}
                                  << QStringList{"0,72", "0,87", "0,92"};
    QTest::newRow("UI laminated") << CoreType::UILaminated << QStringList{"0.1", "0.2", "0.35"}
                                  << QStringList{"0,72", "0,87", "0,92"};
    QTest::newRow("double C")     << CoreType::DoubleC << QStringList{"0.08", "0.15", "0.2", "0.35"}
                                  << QStringList{"0,87", "0,9", "0,91", "0,93"};
    QTest::newRow("C core")       << CoreType::CCore << QStringList{"0.08", "0.15", "0.2", "0.35"}
                                  << QStringList{"0,87", "0,9", "0,91", "0,93"};
    QTest::newRow("toroid")       << CoreType::Toroid
                                  << QStringList{"0.08", "0.1", "0.15", "0.2", "0.35"}
                                  << QStringList{"0,85", "0,85", "0,88", "0,88", "0,88"};
    // clang-format on
}

void TestTransformerCalc::fillFactors()
{
    QFETCH(CoreType, core);
    QFETCH(QStringList, thicknesses);
    QFETCH(QStringList, factors);
    QCOMPARE(fnThicknessList(core), thicknesses);
    for (int i = 0; i < factors.size(); ++i) {
        TransModel model = fnFreshTransPage(u',');
        prGetComboText(model, core, i);
        QCOMPARE(model.field(TransField::Kc), factors[i]);
    }
    TransModel model = fnFreshTransPage(u',');
    model.field(TransField::Kc) = QStringLiteral("0,5");
    prGetComboText(model, core, std::nullopt);
    prGetComboText(model, core, int(factors.size()));
    QCOMPARE(model.field(TransField::Kc), QStringLiteral("0,5"));
}

void TestTransformerCalc::thicknessChoiceLeavesMarks()
{
    TransModel model = pageWith(with(workedCore, {{"editKc", "0"}}), u',');
    prCalcOnPage(model);
    QVERIFY(model.mark(TransField::Kc));
    const QString pmax = model.field(TransField::Pmax);
    prGetComboText(model, CoreType::EILaminated, 1);
    QCOMPARE(model.field(TransField::Kc), QStringLiteral("0,87"));
    QVERIFY(model.mark(TransField::Kc));
    QCOMPARE(model.field(TransField::Pmax), pmax);
}

QTEST_APPLESS_MAIN(TestTransformerCalc)
#include "tst_transformercalc.moc"
