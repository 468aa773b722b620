#pragma once
// Design answers for a transformer beyond its page: the wire to buy for every winding,
// whether the windings fit the core's window and in how many layers, what each winding
// loses, and how far the secondary voltages sag under load.
//
// Input is what a transformer page computes, as plain numbers: the core's dimensions, and for
// the primary and each loaded secondary its voltage, current and turns, with the current
// density. Nothing here reads or writes a field.
//
// The method, for all four rectangular-window cores and the toroid:
// - Wire: the bare cross-section a winding needs is its current over the current density;
//   the wire chosen is the thinnest standard wire at or above it (WireTable).
// - Layers: every winding goes on one bobbin, primary innermost, with an insulating wall of
//   wallMm under the windings and at both flanges, and interlayerMm of insulation over every
//   layer. A bobbin layer is as long as the window's height B less two walls and holds as many
//   touching turns of the wire's overall diameter as fit; the layers stack across the window's
//   width C. On a toroid every layer lines the hole: a layer of hole diameter Dh holds
//   floor(π (Dh − d) / d) turns, and the next layer's hole is 2 (d + interlayer) smaller.
// - Verdict: the stacked windings fit when they take at most 90 % of the room across the
//   window (C less the wall; the toroid's hole radius less the wall), are tight up to 100 %
//   and do not fit beyond, nor when a layer cannot take even one turn.
// - Mean turn: a turn is a rectangle around the leg (A × H; the toroid's ring section
//   (Dmax − Dmin) / 2 × H) with its corners rounded to the radius x at which the turn lies
//   over the core, so its length is 2 (a + b) + 2π x; a winding's mean turn takes x at the
//   middle of its layers.
// - Resistance from the copper constants of WireTable at 20 °C and at hotC; the copper loss is
//   Σ I² R at hotC.
// - Voltage under load: resistive load, leakage and magnetising current neglected. The
//   primary's drop I1 R1 lowers the voltage across its turns; each secondary gives
//   (V1 − I1 R1) N2 / N1 − I2 R2. The turns that bring a secondary back to its wanted
//   voltage solve the same equation with R2 growing in proportion to the turns.

#include "common/WireTable.h"

#include <optional>
#include <span>
#include <vector>

namespace TransformerDesign {

struct Core
{
    bool toroid = false;
    double A = 0, H = 0, B = 0, C = 0, Dmax = 0, Dmin = 0; // mm, as on the page
};

struct Winding
{
    double voltage_V = 0;
    double current_A = 0;
    double turns = 0;
};

struct Options
{
    int grade = 1; // enamel grade of the wire: 1 or 2
    double wall_mm = 1.0; // bobbin wall, or the insulating tape on a toroid
    double interlayer_mm = 0.05; // insulation over every layer
    double hot_C = 75; // the winding's temperature in use
};

struct WindingDesign
{
    double neededArea_mm2 = 0;
    std::optional<WireTable::IecWire> iec; // nothing: thicker than the series
    std::optional<int> awg; // nothing: thicker than 0000
    double bare_mm = 0; // the bare diameter used below (the IEC wire's, or the needed one)
    double overall_mm = 0; // its overall diameter in the chosen grade
    int turnsPerLayer = 0; // on a toroid: in the winding's first layer
    int layers = 0;
    bool placed = false; // every turn found room
    double build_mm = 0; // thickness of the winding's layers with their insulation
    double meanTurn_mm = 0;
    double length_m = 0;
    double mass_g = 0;
    double resistance20_ohm = 0;
    double resistanceHot_ohm = 0;
    double loss_W = 0;
};

enum class Verdict { Fits, Tight, DoesNotFit };

struct Window
{
    double area_mm2 = 0; // B × C, or the toroid's hole
    double copperArea_mm2 = 0; // Σ turns × bare cross-section
    double insulatedArea_mm2 = 0; // Σ turns × overall cross-section
    double copperFill = 0; // copperArea / area
    double insulatedFill = 0;
    double room_mm = 0; // room across the window for the layers
    double build_mm = 0; // what the layers take of it
    Verdict verdict = Verdict::DoesNotFit;
};

struct Regulation
{
    double wanted_V = 0; // the secondary's voltage on the page
    double noLoad_V = 0; // V1 · N2 / N1
    double loaded_V = 0;
    double sag_percent = 0; // (wanted − loaded) / wanted
    std::optional<double> turnsForWanted; // nothing: no number of turns reaches it
};

struct Design
{
    std::vector<WindingDesign> windings; // in the order given, primary first
    Window window;
    double copperLoss_W = 0;
    std::vector<Regulation> regulation; // one per secondary
};

// The design of `windings` (primary first, then the loaded secondaries) on `core` at the
// current density j (A/mm²). Turns, currents, voltages and j must be greater than 0.
Design fnDesign(const Core &core, std::span<const Winding> windings, double j_A_per_mm2,
                const Options &options);

} // namespace TransformerDesign
