#include "TransformerDesign.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace TransformerDesign {

namespace {

constexpr double Pi = std::numbers::pi;
// The share of the room across the window the layers may take and still "fit": hand-wound
// layers bulge and the last one is rarely full.
constexpr double FitShare = 0.9;
// No real winding has more layers; an absurd input stops here instead of looping on.
constexpr int MaxLayers = 100000;
constexpr double MaxTurnsPerLayer = 1e9;

// Layers of `turns` turns of overall diameter d on a bobbin whose layers are `traverse` long.
void layOnBobbin(WindingDesign &w, double turns, double traverse, double interlayer)
{
    const double d = w.overall_mm;
    const double perLayer = std::min(std::floor(traverse / d), MaxTurnsPerLayer);
    if (!(perLayer >= 1))
        return;
    const double layers = std::ceil(std::ceil(turns - 1e-9) / perLayer);
    if (!(layers <= MaxLayers))
        return;
    w.turnsPerLayer = int(perLayer);
    w.layers = int(layers);
    w.build_mm = layers * (d + interlayer);
    w.placed = true;
}

// Layers lining a toroid's hole of diameter `hole`; returns the hole that is left.
double layInHole(WindingDesign &w, double turns, double hole, double interlayer)
{
    const double d = w.overall_mm;
    double left = std::ceil(turns - 1e-9);
    while (left > 0 && w.layers < MaxLayers) {
        const double perLayer = std::min(std::floor(Pi * (hole - d) / d), MaxTurnsPerLayer);
        if (!(perLayer >= 1))
            return hole;
        if (w.layers == 0)
            w.turnsPerLayer = int(perLayer);
        left -= perLayer;
        ++w.layers;
        w.build_mm += d + interlayer;
        hole -= 2 * (d + interlayer);
    }
    w.placed = left <= 0;
    return hole;
}

} // namespace

Design fnDesign(const Core &core, std::span<const Winding> windings, double j_A_per_mm2,
                const Options &options)
{
    Design design;
    const double wall = options.wall_mm;
    const double interlayer = options.interlayer_mm;

    // Wire of every winding.
    for (const Winding &in : windings) {
        WindingDesign w;
        w.neededArea_mm2 = in.current_A / j_A_per_mm2;
        w.iec = WireTable::fnIecWireForArea(w.neededArea_mm2);
        w.awg = WireTable::fnAwgForArea(w.neededArea_mm2);
        if (w.iec) {
            w.bare_mm = w.iec->nominal_mm;
            w.overall_mm = WireTable::fnOverallDiameter(*w.iec, options.grade);
        } else {
            w.bare_mm = std::sqrt(4 * w.neededArea_mm2 / Pi);
            w.overall_mm = w.bare_mm;
        }
        design.windings.push_back(w);
    }

    // Layers, build and the room for them.
    Window &window = design.window;
    bool allPlaced = true;
    if (core.toroid) {
        window.area_mm2 = Pi * core.Dmin * core.Dmin / 4;
        window.room_mm = core.Dmin / 2 - wall;
        double hole = core.Dmin - 2 * wall;
        for (std::size_t i = 0; i < windings.size(); ++i)
            hole = layInHole(design.windings[i], windings[i].turns, hole, interlayer);
    } else {
        window.area_mm2 = core.B * core.C;
        window.room_mm = core.C - wall;
        for (std::size_t i = 0; i < windings.size(); ++i)
            layOnBobbin(design.windings[i], windings[i].turns, core.B - 2 * wall, interlayer);
    }

    // Areas, mean turns, resistance and loss.
    const double sideA = core.toroid ? (core.Dmax - core.Dmin) / 2 : core.A;
    const double sideB = core.H;
    double below = wall; // distance of the next winding's first layer from the core
    for (std::size_t i = 0; i < windings.size(); ++i) {
        const Winding &in = windings[i];
        WindingDesign &w = design.windings[i];
        allPlaced = allPlaced && w.placed;
        const double bareArea = WireTable::fnRoundArea(w.bare_mm);
        window.copperArea_mm2 += in.turns * bareArea;
        window.insulatedArea_mm2 += in.turns * WireTable::fnRoundArea(w.overall_mm);
        window.build_mm += w.build_mm;

        w.meanTurn_mm = 2 * (sideA + sideB) + 2 * Pi * (below + w.build_mm / 2);
        below += w.build_mm;
        w.length_m = in.turns * w.meanTurn_mm / 1000;
        w.mass_g = WireTable::fnCopperMass(w.length_m, bareArea);
        w.resistance20_ohm = WireTable::fnCopperResistance(w.length_m, bareArea, 20);
        w.resistanceHot_ohm = WireTable::fnCopperResistance(w.length_m, bareArea, options.hot_C);
        w.loss_W = in.current_A * in.current_A * w.resistanceHot_ohm;
        design.copperLoss_W += w.loss_W;
    }
    if (window.area_mm2 > 0) {
        window.copperFill = window.copperArea_mm2 / window.area_mm2;
        window.insulatedFill = window.insulatedArea_mm2 / window.area_mm2;
    }
    if (allPlaced && window.room_mm > 0 && window.build_mm <= FitShare * window.room_mm)
        window.verdict = Verdict::Fits;
    else if (allPlaced && window.room_mm > 0 && window.build_mm <= window.room_mm)
        window.verdict = Verdict::Tight;
    else
        window.verdict = Verdict::DoesNotFit;

    // Secondary voltages under load.
    if (!windings.empty()) {
        const Winding &primary = windings[0];
        const double emf = primary.voltage_V
                - primary.current_A * design.windings[0].resistanceHot_ohm; // across N1
        for (std::size_t i = 1; i < windings.size(); ++i) {
            const Winding &s = windings[i];
            const double r2 = design.windings[i].resistanceHot_ohm;
            Regulation reg;
            reg.wanted_V = s.voltage_V;
            reg.noLoad_V = primary.voltage_V * s.turns / primary.turns;
            reg.loaded_V = emf * s.turns / primary.turns - s.current_A * r2;
            reg.sag_percent = (reg.wanted_V - reg.loaded_V) / reg.wanted_V * 100;
            // Volts per turn under load: the core's share less the secondary's own drop, which
            // grows with its turns as the wire gets longer.
            const double perTurn = emf / primary.turns - s.current_A * r2 / s.turns;
            if (perTurn > 0)
                reg.turnsForWanted = reg.wanted_V / perTurn;
            design.regulation.push_back(reg);
        }
    }
    return design;
}

} // namespace TransformerDesign
