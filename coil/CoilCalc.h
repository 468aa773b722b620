#pragma once
// The air-core coil calculation over plain texts.
//
// A coil page keeps its eight values as field texts. fnCalcCoil is the arithmetic on values;
// prCalcCoilTexts is the page-level step: it reads the texts, runs the arithmetic and writes
// the result text (formatted and passed through the live filter) into editInd or editN.
// fnCoilLinkage is the multi-layer diameter linkage run while the user types.

#include <QChar>
#include <QString>

#include <array>
#include <optional>

enum class CoilType {
    SingleLayer, // rbCoilOneSloi
    MultiLayer, // rbCoilManySloi
    FlatRound, // rbCoilPloskKrug (no calculation)
    FlatSquare, // rbCoilPloskKvadr (no calculation)
    Toroid, // rbCoilTor (no calculation)
};

enum class CoilWant {
    Inductance, // rbInd
    Turns, // rbN
};

// The eight fields, in the order their values are listed: N, Ind, L, Dk, Dp, H, D1, D2.
enum class CoilField { N, Ind, L, Dk, Dp, H, D1, D2 };
inline constexpr int CoilFieldCount = 8;

// "editN", "editInd", ... the object names of the fields.
QString fnCoilFieldName(CoilField field);
std::optional<CoilField> fnCoilFieldFromName(const QString &name);

struct CoilValues
{
    double N = 0, Ind = 0, L = 0, Dk = 0, Dp = 0, H = 0, D1 = 0, D2 = 0;
};

struct CoilResult
{
    // The computed Ind or N, 0 when an input is missing; nothing for a coil type without a
    // calculation (then no field is written).
    std::optional<double> value;
    int status = 700; // text number: 700, 764..775 or 780
};

// The arithmetic: wire correction, the case for type and direction, and the status.
CoilResult fnCalcCoil(CoilType type, CoilWant want, const CoilValues &values);

using CoilTexts = std::array<QString, CoilFieldCount>; // indexed by CoilField

// Reads every text, calculates, writes the result text into editInd or editN (a changed
// text runs the live filter, as the field's change event would) and returns the status.
int prCalcCoilTexts(CoilType type, CoilWant want, CoilTexts &texts, QChar separator);

// The multi-layer diameter linkage after the user changed `changed` (editD1, editD2, editDk or
// editH; other fields change nothing): clears the other pair, then writes it when the changed
// pair is consistent. Every write is formatted and passed through the live filter.
void fnCoilLinkage(CoilField changed, CoilTexts &texts, QChar separator);
