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
//
// Every answer is written through an AnswerWriter, each object's members in sorted order.

#include "AnswerWriter.h"
#include "Requests.h"

#include "coil/CoilCalc.h"
#include "coil/CoilDesign.h"
#include "common/NumericField.h"
#include "common/WireTable.h"
#include "transformer/TransformerCalc.h"
#include "transformer/TransformerDesign.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Numbers are answered to five significant digits (AnswerWriter::rounded): more than any
// input or method carries, and short enough to read. NoNumber, like anything else that is
// not finite, is answered as null.
constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN();

// "iec": the metric wire, or null.
void writeIec(AnswerWriter &w, const std::optional<WireTable::IecWire> &wire)
{
    if (!wire) {
        w.null("iec");
        return;
    }
    w.beginObject("iec");
    w.rounded("area_mm2", WireTable::fnRoundArea(wire->nominal_mm));
    w.number("grade1_max_mm", wire->grade1Max_mm);
    w.number("grade2_max_mm", wire->grade2Max_mm);
    w.number("nominal_mm", wire->nominal_mm);
    w.endObject();
}

// "awg": the gauge, or null.
void writeAwg(AnswerWriter &w, const std::optional<int> &gauge)
{
    if (!gauge) {
        w.null("awg");
        return;
    }
    const double d = WireTable::fnAwgDiameter(*gauge);
    w.beginObject("awg");
    w.rounded("area_mm2", WireTable::fnRoundArea(d));
    w.rounded("diameter_mm", d);
    // The gauges thicker than 0 are written with zeros: 00 for -1 up to 0000 for -3.
    char name[16] = "0000";
    qsizetype length = 1 - *gauge;
    if (*gauge >= 0)
        length = std::to_chars(name, name + sizeof name, *gauge).ptr - name;
    w.string("gauge", QLatin1String(name, length));
    w.endObject();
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
    const std::optional<WireTable::IecWire> iec = WireTable::fnIecWireForArea(area);
    const std::optional<int> awg = WireTable::fnAwgForArea(area);
    return fnWriteReply([&](AnswerWriter &w) {
        writeAwg(w, awg);
        w.placeId();
        writeIec(w, iec);
        w.beginObject("needed");
        w.rounded("area_mm2", area);
        w.rounded("diameter_mm", std::sqrt(4 * area / Pi));
        w.endObject();
    });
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

// "primary", "secondary 1", ... for the rows 1 to 6 of the winding table.
QLatin1String windingName(int row)
{
    static constexpr const char *names[] = {"primary",     "secondary 1", "secondary 2",
                                            "secondary 3", "secondary 4", "secondary 5"};
    return QLatin1String(names[row - 1]);
}

QLatin1String verdictName(TransformerDesign::Verdict v)
{
    switch (v) {
    case TransformerDesign::Verdict::Fits:
        return QLatin1String("fits");
    case TransformerDesign::Verdict::Tight:
        return QLatin1String("tight");
    case TransformerDesign::Verdict::DoesNotFit:
        break;
    }
    return QLatin1String("does not fit");
}

Reply transformerDesign(const QJsonObject &request, QChar separator)
{
    using namespace TransformerDesign;
    Options options;
    QString error = takeOptions(request, options);
    if (!error.isEmpty())
        return Reply::fail(error);

    // The page as the "transformer" request calculates it; its texts are read as the page
    // reads them.
    TransModel page;
    int status = 0;
    error = fnTransformerPage(request, separator, page, status);
    if (!error.isEmpty())
        return Reply::fail(error);
    auto field = [&](TransField f) { return fnReadNumber(page.field(f), separator); };
    auto cell = [&](int column, int row) {
        return fnReadNumber(page.cell(column, row), separator);
    };

    // The windings the page computed: the primary, then every secondary with turns. The
    // primary's current is the page's Ptr / (Vp · KPD) before it is rounded for its cell,
    // which shows a small transformer's current as 0,01 or even 0,00.
    std::vector<Winding> windings;
    std::vector<int> rows;
    windings.reserve(6);
    rows.reserve(6);
    for (int row = 1; row <= 6; ++row) {
        Winding w {cell(1, row), cell(2, row), cell(3, row)};
        if (row == 1 && w.voltage_V > 0 && field(TransField::KPD) > 0)
            w.current_A = field(TransField::Ptr) / (w.voltage_V * field(TransField::KPD));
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
    core.toroid = page.toroid;
    core.A = field(TransField::A);
    core.H = field(TransField::H);
    core.B = field(TransField::B);
    core.C = field(TransField::C);
    core.Dmax = field(TransField::Dmax);
    core.Dmin = field(TransField::Dmin);
    const Design design = fnDesign(core, windings, field(TransField::J), options);
    std::vector<double> pageDiameters;
    pageDiameters.reserve(rows.size());
    double mass = 0;
    for (std::size_t i = 0; i < windings.size(); ++i) {
        pageDiameters.push_back(cell(5, rows[i]));
        mass += design.windings[i].mass_g;
    }

    return fnWriteReply([&](AnswerWriter &w) {
        w.beginObject("assumptions");
        w.number("alpha_per_K", WireTable::CopperAlpha20);
        w.number("density_g_per_cm3", WireTable::CopperDensity);
        w.integer("grade", options.grade);
        w.number("hot_C", options.hot_C);
        w.number("interlayer_mm", options.interlayer_mm);
        w.number("resistivity_20C_ohm_mm2_per_m", WireTable::CopperResistivity20);
        w.number("wall_mm", options.wall_mm);
        w.endObject();
        w.rounded("copper_loss_W", design.copperLoss_W);
        w.rounded("copper_mass_g", mass);
        w.placeId();
        w.integer("page_status", status);

        w.beginArray("regulation");
        for (std::size_t i = 0; i < design.regulation.size(); ++i) {
            const Regulation &r = design.regulation[i];
            const double n2 = windings[i + 1].turns;
            w.beginObject(nullptr);
            w.rounded("extra_turns", r.turnsForWanted ? *r.turnsForWanted - n2 : NoNumber);
            w.rounded("loaded_V", r.loaded_V);
            w.rounded("no_load_V", r.noLoad_V);
            w.rounded("sag_percent", r.sag_percent);
            w.rounded("turns_for_wanted_V", r.turnsForWanted ? *r.turnsForWanted : NoNumber);
            w.rounded("wanted_V", r.wanted_V);
            w.string("winding", windingName(rows[i + 1]));
            w.endObject();
        }
        w.endArray();

        w.beginArray("windings");
        for (std::size_t i = 0; i < windings.size(); ++i) {
            const WindingDesign &d = design.windings[i];
            w.beginObject(nullptr);
            w.rounded("current_A", windings[i].current_A);
            w.beginObject("layers");
            w.rounded("build_mm", d.build_mm);
            w.integer("layers", d.layers);
            w.boolean("placed", d.placed);
            w.integer("turns_per_layer", d.turnsPerLayer);
            w.endObject();
            w.rounded("length_m", d.length_m);
            w.rounded("loss_W", d.loss_W);
            w.rounded("mass_g", d.mass_g);
            w.rounded("mean_turn_mm", d.meanTurn_mm);
            w.rounded("resistance_20C_ohm", d.resistance20_ohm);
            w.rounded("resistance_hot_ohm", d.resistanceHot_ohm);
            w.rounded("turns", windings[i].turns);
            w.rounded("voltage_V", windings[i].voltage_V);
            w.string("winding", windingName(rows[i]));
            w.beginObject("wire");
            writeAwg(w, d.awg);
            writeIec(w, d.iec);
            w.rounded("needed_area_mm2", d.neededArea_mm2);
            w.rounded("overall_mm", d.overall_mm);
            w.rounded("page_diameter_mm", pageDiameters[i]);
            w.endObject();
            w.endObject();
        }
        w.endArray();

        const Window &window = design.window;
        w.beginObject("window");
        w.rounded("area_mm2", window.area_mm2);
        w.rounded("build_mm", window.build_mm);
        w.rounded("copper_area_mm2", window.copperArea_mm2);
        w.rounded("copper_fill", window.copperFill);
        w.rounded("insulated_area_mm2", window.insulatedArea_mm2);
        w.rounded("insulated_fill", window.insulatedFill);
        w.string("kind", core.toroid ? QLatin1String("toroid hole") : QLatin1String("bobbin"));
        w.rounded("room_mm", window.room_mm);
        w.string("verdict", verdictName(window.verdict));
        w.endObject();
    });
}

// ---- coil-design -------------------------------------------------------------------------

struct CoilInput
{
    CoilType type = CoilType::SingleLayer;
    CoilWant want = CoilWant::Inductance;
    CoilValues values;
};

// Checks the request as the page's "coil" request does, and reads the given field texts as
// the page reads them.
QString coilInput(const QJsonObject &request, QChar separator, CoilInput &in)
{
    CoilModel page;
    const QString error = fnCoilPage(request, separator, page);
    if (!error.isEmpty())
        return error;
    in.type = page.type;
    in.want = page.want;
    auto value = [&](CoilField f) { return fnReadNumber(page.field(f), separator); };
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

// "wire": the length of wire to buy, and its copper's mass when its diameter is known.
void writeWire(AnswerWriter &w, double length_mm, double wire_mm)
{
    w.beginObject("wire");
    w.rounded("length_m", length_mm / 1000);
    w.rounded("mass_g",
              wire_mm > 0
                      ? WireTable::fnCopperMass(length_mm / 1000, WireTable::fnRoundArea(wire_mm))
                      : NoNumber);
    w.endObject();
}

// "page": the page's status and its value.
void writePage(AnswerWriter &w, const CoilResult &page, bool wantTurns)
{
    w.beginObject("page");
    if (!wantTurns)
        w.rounded("inductance_uH", *page.value);
    w.integer("status", page.status);
    if (wantTurns)
        w.rounded("turns", *page.value);
    w.endObject();
}

Reply singleLayer(const CoilInput &in, const CoilResult &pageResult)
{
    const CoilValues &v = in.values;
    const bool wantTurns = in.want == CoilWant::Turns;
    const double pageValue = *pageResult.value;
    const double turns = wantTurns ? pageValue : v.N;
    // Diameter to the wire's centre, as on the page.
    const double D = v.Dk + (v.Dp > 0 ? v.Dp : 0);
    const double sheet = CoilDesign::fnCurrentSheet(turns, v.L, D);
    const bool roundWire = v.Dp > 0 && v.Dp <= v.L / turns;
    const double wire = roundWire ? CoilDesign::fnSingleLayer(turns, v.L, D, v.Dp) : 0;
    const double best = roundWire ? wire : sheet;
    // Rosa's correction is not proportional to N²: a few fixed-point steps settle it.
    double turnsSheet = 0;
    double turnsWire = 0;
    if (wantTurns) {
        turnsSheet = turnsFor(v.Ind, turns, sheet);
        turnsWire = turnsSheet;
        if (roundWire) {
            for (int i = 0; i < 8; ++i)
                turnsWire = turnsFor(v.Ind, turnsWire,
                                     CoilDesign::fnSingleLayer(turnsWire, v.L, D, v.Dp));
        }
    }
    const double pitch = v.L / turns;
    const double wireLength = turns * std::hypot(Pi * D, pitch);

    return fnWriteReply([&](AnswerWriter &w) {
        w.beginObject("exact");
        w.rounded("current_sheet_uH", sheet);
        w.rounded("deviation_percent", percent(pageValue, wantTurns ? turnsWire : best));
        w.string("method", QLatin1String("Nagaoka current sheet, Rosa round-wire corrections"));
        w.rounded("nagaoka_K", CoilDesign::fnNagaoka(v.L, D));
        if (!roundWire) {
            w.string("note",
                     v.Dp > 0 ? QLatin1String("the wire is thicker than the pitch: no round-wire "
                                              "correction")
                              : QLatin1String("no wire diameter: no round-wire correction"));
        }
        w.rounded("round_wire_uH", roundWire ? wire : NoNumber);
        if (wantTurns) {
            w.rounded("turns_current_sheet", turnsSheet);
            if (roundWire)
                w.rounded("turns_round_wire", turnsWire);
        }
        w.endObject();
        w.placeId();
        writePage(w, pageResult, wantTurns);
        writeWire(w, wireLength, v.Dp);
    });
}

Reply multiLayer(const CoilInput &in, const CoilResult &pageResult)
{
    const CoilValues &v = in.values;
    if (!(v.Dk > v.H)) {
        return Reply::fail(QStringLiteral("the exact multi-layer inductance needs the mean "
                                          "diameter editDk larger than the thickness editH"));
    }
    const bool wantTurns = in.want == CoilWant::Turns;
    const double pageValue = *pageResult.value;
    const double turns = wantTurns ? pageValue : v.N;
    // The mean diameter as typed: the section's own middle.
    const double exactL = CoilDesign::fnMultiLayer(turns, v.L, v.Dk, v.H);
    const double exactTurns = wantTurns ? turnsFor(v.Ind, turns, exactL) : 0;

    return fnWriteReply([&](AnswerWriter &w) {
        w.beginObject("exact");
        w.rounded("deviation_percent", percent(pageValue, wantTurns ? exactTurns : exactL));
        w.rounded("inductance_uH", exactL);
        w.string("method", QLatin1String("filament sum, Maxwell's mutual inductance"));
        if (wantTurns)
            w.rounded("turns", exactTurns);
        w.endObject();
        w.placeId();
        writePage(w, pageResult, wantTurns);
        writeWire(w, turns * Pi * v.Dk, v.Dp);
    });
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
    QLatin1String method;
    bool inRange = true;
    double turnLength = 0; // mm, a mean turn
    const double dp = v.Dp > 0 ? v.Dp : 0;
    switch (in.type) {
    case CoilType::FlatRound: {
        perTurn2 = CoilDesign::fnFlatSpiral(1, v.D1, v.D2);
        method = QLatin1String("Wheeler 1928, flat spiral");
        const double a = (v.D1 + v.D2) / 4;
        inRange = (v.D2 - v.D1) / 2 > 0.2 * a;
        turnLength = Pi * (v.D1 + v.D2) / 2;
        break;
    }
    case CoilType::FlatSquare:
        perTurn2 = CoilDesign::fnSquareSpiral(1, v.D1, v.D2);
        method = QLatin1String("modified Wheeler (Mohan et al. 1999), square spiral");
        turnLength = 4 * (v.D1 + v.D2) / 2;
        break;
    default:
        perTurn2 = CoilDesign::fnToroid(1, v.D1, v.D2, v.L);
        method = QLatin1String("toroid of rectangular section, mu0 N^2 h ln(D2/D1) / 2pi");
        turnLength = 2 * ((v.D2 - v.D1) / 2 + v.L) + Pi * dp;
        break;
    }
    const double turns = wantTurns ? std::sqrt(v.Ind / perTurn2) : v.N;
    const double inductance = wantTurns ? v.Ind : perTurn2 * v.N * v.N;
    return fnWriteReply([&](AnswerWriter &w) {
        if (in.type == CoilType::FlatRound)
            w.boolean("in_range", inRange);
        w.rounded("inductance_uH", inductance);
        w.string("method", method);
        w.rounded("turns", turns);
        writeWire(w, turns * turnLength, dp);
    });
}

Reply coilDesign(const QJsonObject &request, QChar separator)
{
    CoilInput in;
    const QString error = coilInput(request, separator, in);
    if (!error.isEmpty())
        return Reply::fail(error);
    if (in.type != CoilType::SingleLayer && in.type != CoilType::MultiLayer)
        return otherShape(in);
    const CoilResult page = Coil::fnCalcCoil(in.type, in.want, in.values);
    if (!(page.value.value_or(0) > 0)) {
        return Reply::fail(QStringLiteral("the page computes nothing (status %1): give the "
                                          "turns or inductance and every dimension")
                                   .arg(page.status));
    }
    return in.type == CoilType::SingleLayer ? singleLayer(in, page) : multiLayer(in, page);
}

} // namespace

void registerDesignRequests(RequestTable &table)
{
    table.insert(QStringLiteral("wire"), wire);
    table.insert(QStringLiteral("transformer-design"), transformerDesign);
    table.insert(QStringLiteral("coil-design"), coilDesign);
}
