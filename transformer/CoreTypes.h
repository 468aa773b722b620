#pragma once
// The five core types of the transformer page, each described once, and the places of the
// fields that every core type shares.
//
// A core type fixes its choice button (object name and caption), the drawing shown for it,
// the caption and entries of the thickness list with the core fill factor of each entry, and
// where the dimension and result fields lie on its drawing. The page lays itself out from
// these descriptors, the calculation takes the fill factors from them, and tools/drawpictures
// draws the pictures around the same field places.

#include "common/StoredPicture.h"

#include <QPoint>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

enum class CoreType {
    EILaminated, // rbSerdLamEI
    DoubleC, // rbSerdLentEI
    UILaminated, // rbSerdLamUI
    CCore, // rbSerdLentUI
    Toroid, // rbSerdO
};
inline constexpr int CoreTypeCount = 5;

// One entry of a thickness list (mm) and the core fill factor it gives.
struct ThicknessEntry
{
    const char *text;
    double fillFactor;
};

// Where the fields lie over a core drawing: (left, top) from the drawing's top-left corner,
// in the order of the fields editA, editH, editB, editC, editDmax, editDmin, editSc, editSw,
// editPmax, editPtr (the first ten transformer fields). HiddenField marks a field the core
// type does not use.
inline constexpr int PlacedFieldCount = 10;
using CorePlacement = std::array<QPoint, PlacedFieldCount>;
inline constexpr QPoint HiddenField(-1, -1);

// The electrical inputs lie in one column over the input panel's picture, whatever the core:
// (left, top) from the picture's top-left corner, in the order of the fields editVp, editF,
// editKPD, editBi, editJ, editKc, editKw (the last seven transformer fields).
inline constexpr int InputFieldCount = 7;
inline constexpr std::array<QPoint, InputFieldCount> InputPlacement {
        QPoint(49, 23),  QPoint(49, 45),  QPoint(49, 66), QPoint(49, 87),
        QPoint(49, 108), QPoint(49, 129), QPoint(49, 150)};

struct CoreTypeInfo
{
    CoreType core;
    const char *radioName; // the object name of the choice button
    int caption; // text number of the choice button
    PictureId picture;
    int thicknessCaption; // text number of the thickness list's caption
    std::span<const ThicknessEntry> thicknesses;
    CorePlacement placement;
};

// The descriptor of a core type.
const CoreTypeInfo &fnCoreTypeInfo(CoreType core);

// The thickness entries (mm) that the list offers for a core type.
QStringList fnThicknessList(CoreType core);
// The core fill factor of a thickness entry; nothing for an index outside the list.
std::optional<double> fnCoreFillFactor(CoreType core, int index);
