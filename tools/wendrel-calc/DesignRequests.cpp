// Design answers beyond the pages, in plain numbers with their units in the member names.
//
// {"calc":"wire","diameter_mm":0.78}  (or "area_mm2")
//   -> the standard enamelled wire and the AWG size at or above that bare cross-section.
// {"calc":"transformer-design", ...the members of a "transformer" request...,
//  "design":{"grade":1,"wall_mm":1,"interlayer_mm":0.05,"hot_C":75}}
//   -> wire, layers, fit, mean turn, resistance, loss, length and mass of every winding the
//      page computes, and each secondary's voltage under load.
// {"calc":"coil-design", ...the members of a "coil" request...}
//   -> single and multi layer: the page's value beside the exact inductance (or turns);
//      flat-round, flat-square and toroid: their inductance (or turns) from the fields
//      editN/editInd, editD1, editD2 and, for the toroid, editL as its height.
// A design request starts from the page's own request, so a saved request line is a saved
// design, and the page's answer to it is unchanged.

#include "Requests.h"

#include "coil/CoilCalc.h"
#include "coil/CoilDesign.h"
#include "common/NumericField.h"
#include "common/WireTable.h"
#include "transformer/TransformerDesign.h"

#include <QJsonArray>

#include <array>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Numbers are answered to five significant digits: more than any input or method carries,
// and short enough to read.
QJsonValue num(double value)
{
    if (!std::isfinite(value))
        return QJsonValue::Null;
    if (value == 0)
        return 0.0;
    const double scale = std::pow(10.0, 4 - std::floor(std::log10(std::abs(value))));
    const double rounded = std::round(value * scale) / scale;
    return std::isfinite(rounded) ? rounded : value; // the tiniest numbers stay as they are
}

// The page requests, built once: a design request starts from the page's answer.
const RequestTable &pageRequests()
{
    static const RequestTable table = [] {
        RequestTable t;
        registerTransformerRequests(t);
        registerCoilRequests(t);
        return t;
    }();
    return table;
}

QJsonObject iecObject(const std::optional<WireTable::IecWire> &wire)
{
    if (!wire)
        return {};
    return {{QStringLiteral("nominal_mm"), wire->nominal_mm},
            {QStringLiteral("area_mm2"), num(WireTable::fnRoundArea(wire->nominal_mm))},
            {QStringLiteral("grade1_max_mm"), wire->grade1Max_mm},
            {QStringLiteral("grade2_max_mm"), wire->grade2Max_mm}};
}

QJsonValue awgObject(const std::optional<int> &gauge)
{
    if (!gauge)
        return QJsonValue::Null;
    const double d = WireTable::fnAwgDiameter(*gauge);
    const QString name = *gauge < 0 ? QString(-*gauge + 1, u'0') : QString::number(*gauge);
    return QJsonObject {{QStringLiteral("gauge"), name},
                        {QStringLiteral("diameter_mm"), num(d)},
                        {QStringLiteral("area_mm2"), num(WireTable::fnRoundArea(d))}};
}

QJsonValue orNull(const QJsonObject &o)
{
    return o.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(o);
}

// ---- wire --------------------------------------------------------------------------------

Reply wire(const QJsonObject &request, QChar)
{
    const bool byDiameter = request.contains(QLatin1String("diameter_mm"));
    if (byDiameter == request.contains(QLatin1String("area_mm2")))
        return Reply::fail(QStringLiteral("give one of \"diameter_mm\" and \"area_mm2\""));
    double value = 0;
    const QString error = requireNumber(
            request, byDiameter ? QStringLiteral("diameter_mm") : QStringLiteral("area_mm2"),
            value);
    if (!error.isEmpty())
        return Reply::fail(error);
    if (!(value > 0))
        return Reply::fail(QStringLiteral("the diameter or area must be greater than 0"));
    const double area = byDiameter ? WireTable::fnRoundArea(value) : value;
    return Reply {{{QStringLiteral("needed"),
                    QJsonObject {{QStringLiteral("area_mm2"), num(area)},
                                 {QStringLiteral("diameter_mm"), num(std::sqrt(4 * area / Pi))}}},
                   {QStringLiteral("iec"), orNull(iecObject(WireTable::fnIecWireForArea(area)))},
                   {QStringLiteral("awg"), awgObject(WireTable::fnAwgForArea(area))}},
                  {}};
}

// ---- transformer-design ------------------------------------------------------------------

// Reads the optional "design" object into `options`.
QString takeOptions(const QJsonObject &request, TransformerDesign::Options &options)
{
    const QJsonValue v = request.value(QLatin1String("design"));
    if (v.isUndefined())
        return {};
    if (!v.isObject())
        return QStringLiteral("\"design\" must be an object");
    const QJsonObject o = v.toObject();
    struct Range
    {
        const char *name;
        double *out;
        double low, high;
    };
    double grade = options.grade;
    const Range ranges[] = {
            {"grade", &grade, 1, 2},
            {"wall_mm", &options.wall_mm, 0, 100},
            {"interlayer_mm", &options.interlayer_mm, 0, 10},
            {"hot_C", &options.hot_C, -60, 250},
    };
    for (auto it = o.begin(); it != o.end(); ++it) {
        const Range *range = nullptr;
        for (const Range &r : ranges) {
            if (it.key() == QLatin1String(r.name))
                range = &r;
        }
        if (!range)
            return QStringLiteral("unknown \"design\" member \"%1\" (grade, wall_mm, "
                                  "interlayer_mm, hot_C)")
                    .arg(it.key());
        const double x = it.value().toDouble(std::nan(""));
        if (range->out == &grade && x != 1 && x != 2)
            return QStringLiteral("\"design\" member \"grade\" must be 1 or 2");
        if (!it.value().isDouble() || !(x >= range->low && x <= range->high))
            return QStringLiteral("\"design\" member \"%1\" must be a number from %2 to %3")
                    .arg(it.key())
                    .arg(range->low)
                    .arg(range->high);
        *range->out = x;
    }
    if (grade != 1 && grade != 2)
        return QStringLiteral("\"design\" member \"grade\" must be 1 or 2");
    options.grade = int(grade);
    return {};
}

QString windingName(int row)
{
    return row == 1 ? QStringLiteral("primary") : QStringLiteral("secondary %1").arg(row - 1);
}

QString verdictName(TransformerDesign::Verdict v)
{
    switch (v) {
    case TransformerDesign::Verdict::Fits:
        return QStringLiteral("fits");
    case TransformerDesign::Verdict::Tight:
        return QStringLiteral("tight");
    case TransformerDesign::Verdict::DoesNotFit:
        break;
    }
    return QStringLiteral("does not fit");
}

Reply transformerDesign(const QJsonObject &request, QChar separator)
{
    using namespace TransformerDesign;
    Options options;
    QString error = takeOptions(request, options);
    if (!error.isEmpty())
        return Reply::fail(error);

    const Reply page = pageRequests().value(QStringLiteral("transformer"))(request, separator);
    if (!page.error.isEmpty())
        return page;
    const QJsonObject pageAnswer = page.object();
    const QJsonObject fields = pageAnswer.value(QLatin1String("fields")).toObject();
    const QJsonObject cells = pageAnswer.value(QLatin1String("cells")).toObject();
    const int status = pageAnswer.value(QLatin1String("status")).toInt();
    auto field = [&](const char *name) {
        return fnReadNumber(fields.value(QLatin1String(name)).toString(), separator);
    };
    // "column,row" for columns 1-5 and rows 1-6, named once.
    static const auto cellNames = [] {
        std::array<std::array<QString, 7>, 6> names;
        for (int c = 1; c < 6; ++c) {
            for (int r = 1; r < 7; ++r)
                names[c][r] = QStringLiteral("%1,%2").arg(c).arg(r);
        }
        return names;
    }();
    auto cell = [&](int column, int row) {
        return fnReadNumber(cells.value(cellNames[column][row]).toString(), separator);
    };

    // The windings the page computed: the primary, then every secondary with turns. The
    // primary's current is the page's Ptr / (Vp · KPD) before it is rounded for its cell,
    // which shows a small transformer's current as 0,01 or even 0,00.
    std::vector<Winding> windings;
    std::vector<int> rows;
    for (int row = 1; row <= 6; ++row) {
        Winding w {cell(1, row), cell(2, row), cell(3, row)};
        if (row == 1 && w.voltage_V > 0 && field("editKPD") > 0)
            w.current_A = field("editPtr") / (w.voltage_V * field("editKPD"));
        if (w.voltage_V > 0 && w.current_A > 0 && w.turns > 0) {
            windings.push_back(w);
            rows.push_back(row);
        } else if (row == 1) {
            break;
        }
    }
    if (windings.size() < 2 || rows[0] != 1) {
        return Reply::fail(QStringLiteral("the page computes no windings (status %1): give the "
                                          "core's dimensions and at least one secondary's "
                                          "voltage and current the core can carry")
                                   .arg(status));
    }

    Core core;
    core.toroid = request.value(QLatin1String("core")).toString() == QLatin1String("toroid");
    core.A = field("editA");
    core.H = field("editH");
    core.B = field("editB");
    core.C = field("editC");
    core.Dmax = field("editDmax");
    core.Dmin = field("editDmin");
    const double j = field("editJ");
    const Design design = fnDesign(core, windings, j, options);

    QJsonArray windingList;
    double mass = 0;
    for (std::size_t i = 0; i < windings.size(); ++i) {
        const WindingDesign &d = design.windings[i];
        mass += d.mass_g;
        QJsonObject wire {
                {QStringLiteral("needed_area_mm2"), num(d.neededArea_mm2)},
                {QStringLiteral("page_diameter_mm"), num(cell(5, rows[i]))},
                {QStringLiteral("iec"), orNull(iecObject(d.iec))},
                {QStringLiteral("awg"), awgObject(d.awg)},
                {QStringLiteral("overall_mm"), num(d.overall_mm)},
        };
        QJsonObject layers {{QStringLiteral("turns_per_layer"), d.turnsPerLayer},
                            {QStringLiteral("layers"), d.layers},
                            {QStringLiteral("build_mm"), num(d.build_mm)},
                            {QStringLiteral("placed"), d.placed}};
        windingList.append(QJsonObject {
                {QStringLiteral("winding"), windingName(rows[i])},
                {QStringLiteral("voltage_V"), num(windings[i].voltage_V)},
                {QStringLiteral("current_A"), num(windings[i].current_A)},
                {QStringLiteral("turns"), num(windings[i].turns)},
                {QStringLiteral("wire"), wire},
                {QStringLiteral("layers"), layers},
                {QStringLiteral("mean_turn_mm"), num(d.meanTurn_mm)},
                {QStringLiteral("length_m"), num(d.length_m)},
                {QStringLiteral("mass_g"), num(d.mass_g)},
                {QStringLiteral("resistance_20C_ohm"), num(d.resistance20_ohm)},
                {QStringLiteral("resistance_hot_ohm"), num(d.resistanceHot_ohm)},
                {QStringLiteral("loss_W"), num(d.loss_W)},
        });
    }

    const Window &w = design.window;
    const QJsonObject window {
            {QStringLiteral("kind"),
             core.toroid ? QStringLiteral("toroid hole") : QStringLiteral("bobbin")},
            {QStringLiteral("area_mm2"), num(w.area_mm2)},
            {QStringLiteral("copper_area_mm2"), num(w.copperArea_mm2)},
            {QStringLiteral("insulated_area_mm2"), num(w.insulatedArea_mm2)},
            {QStringLiteral("copper_fill"), num(w.copperFill)},
            {QStringLiteral("insulated_fill"), num(w.insulatedFill)},
            {QStringLiteral("room_mm"), num(w.room_mm)},
            {QStringLiteral("build_mm"), num(w.build_mm)},
            {QStringLiteral("verdict"), verdictName(w.verdict)},
    };

    QJsonArray regulation;
    for (std::size_t i = 0; i < design.regulation.size(); ++i) {
        const Regulation &r = design.regulation[i];
        const double n2 = windings[i + 1].turns;
        regulation.append(QJsonObject {
                {QStringLiteral("winding"), windingName(rows[i + 1])},
                {QStringLiteral("wanted_V"), num(r.wanted_V)},
                {QStringLiteral("no_load_V"), num(r.noLoad_V)},
                {QStringLiteral("loaded_V"), num(r.loaded_V)},
                {QStringLiteral("sag_percent"), num(r.sag_percent)},
                {QStringLiteral("turns_for_wanted_V"),
                 r.turnsForWanted ? num(*r.turnsForWanted) : QJsonValue::Null},
                {QStringLiteral("extra_turns"),
                 r.turnsForWanted ? num(*r.turnsForWanted - n2) : QJsonValue::Null},
        });
    }

    const QJsonObject assumptions {
            {QStringLiteral("grade"), options.grade},
            {QStringLiteral("wall_mm"), options.wall_mm},
            {QStringLiteral("interlayer_mm"), options.interlayer_mm},
            {QStringLiteral("hot_C"), options.hot_C},
            {QStringLiteral("resistivity_20C_ohm_mm2_per_m"), WireTable::CopperResistivity20},
            {QStringLiteral("alpha_per_K"), WireTable::CopperAlpha20},
            {QStringLiteral("density_g_per_cm3"), WireTable::CopperDensity},
    };
    return Reply {{{QStringLiteral("page_status"), status},
                   {QStringLiteral("windings"), windingList},
                   {QStringLiteral("window"), window},
                   {QStringLiteral("copper_loss_W"), num(design.copperLoss_W)},
                   {QStringLiteral("copper_mass_g"), num(mass)},
                   {QStringLiteral("regulation"), regulation},
                   {QStringLiteral("assumptions"), assumptions}},
                  {}};
}

// ---- coil-design -------------------------------------------------------------------------

struct CoilInput
{
    CoilType type = CoilType::SingleLayer;
    CoilWant want = CoilWant::Inductance;
    CoilValues values;
};

// Runs the page's "coil" request, which checks every member as it does for the page, and
// reads the given field texts as the page reads them.
QString coilInput(const QJsonObject &request, QChar separator, CoilInput &in)
{
    const Reply page = pageRequests().value(QStringLiteral("coil"))(request, separator);
    if (!page.error.isEmpty())
        return page.error;
    const QString coil = request.value(QLatin1String("coil")).toString();
    const struct
    {
        const char *name;
        CoilType type;
    } types[] = {{"single", CoilType::SingleLayer},
                 {"multi", CoilType::MultiLayer},
                 {"flat-round", CoilType::FlatRound},
                 {"flat-square", CoilType::FlatSquare},
                 {"toroid", CoilType::Toroid}};
    for (const auto &t : types) {
        if (coil == QLatin1String(t.name))
            in.type = t.type;
    }
    in.want = request.value(QLatin1String("want")).toString() == QLatin1String("turns")
            ? CoilWant::Turns
            : CoilWant::Inductance;
    // Input fields keep the texts given; the result field is not read.
    const QJsonObject given = request.value(QLatin1String("fields")).toObject();
    auto value = [&](CoilField f) {
        const QString text = given.value(Coil::fnCoilFieldName(f)).toString(QStringLiteral("0"));
        return fnReadNumber(text, separator);
    };
    in.values = {value(CoilField::N),  value(CoilField::Ind), value(CoilField::L),
                 value(CoilField::Dk), value(CoilField::Dp),  value(CoilField::H),
                 value(CoilField::D1), value(CoilField::D2)};
    return {};
}

double percent(double page, double exact)
{
    return (page - exact) / exact * 100;
}

// Turns for the inductance `wanted` when L grows as N² (current sheet, filament sum).
double turnsFor(double wanted, double turns, double inductanceAtTurns)
{
    return turns * std::sqrt(wanted / inductanceAtTurns);
}

QJsonObject wireObject(double length_mm, double wire_mm)
{
    QJsonObject o {{QStringLiteral("length_m"), num(length_mm / 1000)}};
    o.insert(QStringLiteral("mass_g"),
             wire_mm > 0 ? num(
                     WireTable::fnCopperMass(length_mm / 1000, WireTable::fnRoundArea(wire_mm)))
                         : QJsonValue::Null);
    return o;
}

Reply singleOrMulti(const CoilInput &in)
{
    const CoilResult pageResult = Coil::fnCalcCoil(in.type, in.want, in.values);
    const double pageValue = pageResult.value.value_or(0);
    if (!(pageValue > 0)) {
        return Reply::fail(QStringLiteral("the page computes nothing (status %1): give the "
                                          "turns or inductance and every dimension")
                                   .arg(pageResult.status));
    }
    const CoilValues &v = in.values;
    const bool wantTurns = in.want == CoilWant::Turns;
    const double turns = wantTurns ? pageValue : v.N;
    QJsonObject body {
            {QStringLiteral("page"),
             QJsonObject {{QStringLiteral("status"), pageResult.status},
                          {wantTurns ? QStringLiteral("turns") : QStringLiteral("inductance_uH"),
                           num(pageValue)}}}};

    if (in.type == CoilType::SingleLayer) {
        // Diameter to the wire's centre, as on the page.
        const double D = v.Dk + (v.Dp > 0 ? v.Dp : 0);
        const double sheet = CoilDesign::fnCurrentSheet(turns, v.L, D);
        const bool roundWire = v.Dp > 0 && v.Dp <= v.L / turns;
        const double wire = roundWire ? CoilDesign::fnSingleLayer(turns, v.L, D, v.Dp) : 0;
        QJsonObject exact {
                {QStringLiteral("method"),
                 QStringLiteral("Nagaoka current sheet, Rosa round-wire corrections")},
                {QStringLiteral("nagaoka_K"), num(CoilDesign::fnNagaoka(v.L, D))},
                {QStringLiteral("current_sheet_uH"), num(sheet)},
                {QStringLiteral("round_wire_uH"), roundWire ? num(wire) : QJsonValue::Null}};
        if (!roundWire) {
            exact.insert(QStringLiteral("note"),
                         v.Dp > 0 ? QStringLiteral("the wire is thicker than the pitch: no "
                                                   "round-wire correction")
                                  : QStringLiteral("no wire diameter: no round-wire correction"));
        }
        const double best = roundWire ? wire : sheet;
        if (wantTurns) {
            // Rosa's correction is not proportional to N²: a few fixed-point steps settle it.
            double n = turnsFor(v.Ind, turns, sheet);
            exact.insert(QStringLiteral("turns_current_sheet"), num(n));
            if (roundWire) {
                for (int i = 0; i < 8; ++i)
                    n = turnsFor(v.Ind, n, CoilDesign::fnSingleLayer(n, v.L, D, v.Dp));
                exact.insert(QStringLiteral("turns_round_wire"), num(n));
            }
            exact.insert(QStringLiteral("deviation_percent"), num(percent(pageValue, n)));
        } else {
            exact.insert(QStringLiteral("deviation_percent"), num(percent(pageValue, best)));
        }
        body.insert(QStringLiteral("exact"), exact);
        const double pitch = v.L / turns;
        body.insert(QStringLiteral("wire"), wireObject(turns * std::hypot(Pi * D, pitch), v.Dp));
    } else {
        if (!(v.Dk > v.H)) {
            return Reply::fail(QStringLiteral("the exact multi-layer inductance needs the mean "
                                              "diameter editDk larger than the thickness editH"));
        }
        // The mean diameter as typed: the section's own middle.
        const double exactL = CoilDesign::fnMultiLayer(turns, v.L, v.Dk, v.H);
        QJsonObject exact {{QStringLiteral("method"),
                            QStringLiteral("filament sum, Maxwell's mutual inductance")},
                           {QStringLiteral("inductance_uH"), num(exactL)}};
        if (wantTurns) {
            const double n = turnsFor(v.Ind, turns, exactL);
            exact.insert(QStringLiteral("turns"), num(n));
            exact.insert(QStringLiteral("deviation_percent"), num(percent(pageValue, n)));
        } else {
            exact.insert(QStringLiteral("deviation_percent"), num(percent(pageValue, exactL)));
        }
        body.insert(QStringLiteral("exact"), exact);
        body.insert(QStringLiteral("wire"), wireObject(turns * Pi * v.Dk, v.Dp));
    }
    return Reply {body, {}};
}

Reply otherShape(const CoilInput &in)
{
    const CoilValues &v = in.values;
    const bool wantTurns = in.want == CoilWant::Turns;
    const double given = wantTurns ? v.Ind : v.N;
    const bool toroid = in.type == CoilType::Toroid;
    if (!(given > 0) || !(v.D1 > 0) || !(v.D2 > v.D1) || (toroid && !(v.L > 0))) {
        return Reply::fail(
                QStringLiteral("this coil needs %1, the inner diameter editD1 and a "
                               "larger outer diameter editD2%2")
                        .arg(wantTurns ? QStringLiteral("the inductance editInd")
                                       : QStringLiteral("the turns editN"),
                             toroid ? QStringLiteral(", and its height editL") : QString()));
    }
    // Every shape's inductance grows as N²: one evaluation at one turn gives both directions.
    double perTurn2 = 0;
    QString method;
    bool inRange = true;
    double turnLength = 0; // mm, a mean turn
    const double dp = v.Dp > 0 ? v.Dp : 0;
    switch (in.type) {
    case CoilType::FlatRound: {
        perTurn2 = CoilDesign::fnFlatSpiral(1, v.D1, v.D2);
        method = QStringLiteral("Wheeler 1928, flat spiral");
        const double a = (v.D1 + v.D2) / 4;
        inRange = (v.D2 - v.D1) / 2 > 0.2 * a;
        turnLength = Pi * (v.D1 + v.D2) / 2;
        break;
    }
    case CoilType::FlatSquare:
        perTurn2 = CoilDesign::fnSquareSpiral(1, v.D1, v.D2);
        method = QStringLiteral("modified Wheeler (Mohan et al. 1999), square spiral");
        turnLength = 4 * (v.D1 + v.D2) / 2;
        break;
    default:
        perTurn2 = CoilDesign::fnToroid(1, v.D1, v.D2, v.L);
        method = QStringLiteral("toroid of rectangular section, mu0 N^2 h ln(D2/D1) / 2pi");
        turnLength = 2 * ((v.D2 - v.D1) / 2 + v.L) + Pi * dp;
        break;
    }
    const double turns = wantTurns ? std::sqrt(v.Ind / perTurn2) : v.N;
    const double inductance = wantTurns ? v.Ind : perTurn2 * v.N * v.N;
    QJsonObject body {{QStringLiteral("method"), method},
                      {QStringLiteral("inductance_uH"), num(inductance)},
                      {QStringLiteral("turns"), num(turns)},
                      {QStringLiteral("wire"), wireObject(turns * turnLength, dp)}};
    if (in.type == CoilType::FlatRound)
        body.insert(QStringLiteral("in_range"), inRange);
    return Reply {body, {}};
}

Reply coilDesign(const QJsonObject &request, QChar separator)
{
    CoilInput in;
    const QString error = coilInput(request, separator, in);
    if (!error.isEmpty())
        return Reply::fail(error);
    if (in.type == CoilType::SingleLayer || in.type == CoilType::MultiLayer)
        return singleOrMulti(in);
    return otherShape(in);
}

} // namespace

void registerDesignRequests(RequestTable &table)
{
    table.insert(QStringLiteral("wire"), wire);
    table.insert(QStringLiteral("transformer-design"), transformerDesign);
    table.insert(QStringLiteral("coil-design"), coilDesign);
}
