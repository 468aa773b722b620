#pragma once
// Round enamelled copper wire that can be bought, and the copper's constants.
//
// A calculation gives a bare-copper cross-section (a winding's current over the current
// density). fnIecWireForArea picks the standard metric wire at or above it, with the largest
// overall diameters its enamel may reach in grade 1 (thin) and grade 2 (thick);
// fnAwgForArea picks the American Wire Gauge size at or above it. The copper constants turn a
// wire's length into its resistance and mass. Plain doubles in and out, no state.

#include <optional>
#include <span>

namespace WireTable {

// Annealed copper, the International Annealed Copper Standard values.
inline constexpr double CopperResistivity20 = 0.017241; // ohm · mm² / m at 20 °C
inline constexpr double CopperAlpha20 = 0.00393; // per kelvin, around 20 °C
inline constexpr double CopperDensity = 8.89; // g / cm³

struct IecWire
{
    double nominal_mm; // bare copper diameter
    double grade1Max_mm; // largest overall diameter with grade 1 enamel
    double grade2Max_mm; // largest overall diameter with grade 2 enamel
};

// The nominal diameters of enamelled round copper wire with their largest overall
// diameters, thinnest first.
std::span<const IecWire> fnIecSeries();

// The thinnest wire of the series whose bare cross-section is at least area_mm2 (areas a
// billionth below count as equal, so a diameter taken from the table finds itself); nothing
// when area_mm2 is not positive or above the thickest wire.
std::optional<IecWire> fnIecWireForArea(double area_mm2);

// The overall diameter of `wire` in grade 1 or 2 (any other grade reads as 1).
double fnOverallDiameter(const IecWire &wire, int grade);

// AWG sizes from 0000 (written -3) to 46, by the gauge's defining formula
// d = 0.127 mm · 92^((36 − n) / 39).
inline constexpr int AwgThickest = -3;
inline constexpr int AwgThinnest = 46;
double fnAwgDiameter(int gauge);

// The thinnest AWG size whose cross-section is at least area_mm2; nothing when area_mm2 is
// not positive or above 0000.
std::optional<int> fnAwgForArea(double area_mm2);

// The cross-section of a round wire of diameter d_mm, in mm².
double fnRoundArea(double d_mm);

// Resistance in ohms of length_m of copper of area_mm2 at temperature_C.
double fnCopperResistance(double length_m, double area_mm2, double temperature_C);

// Mass in grams of length_m of copper of area_mm2 (the enamel not counted).
double fnCopperMass(double length_m, double area_mm2);

} // namespace WireTable
