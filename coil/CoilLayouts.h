#pragma once
// The coil page's choices and drawings, each described once.
//
// The left panel offers five coil types, each with a small picture and a choice button; the
// right panel shows the drawing of the chosen coil with the fields laid over it. The page
// lays itself out from these descriptors, and tools/drawpictures draws the coil drawings
// around the same field places.

#include "CoilCalc.h"
#include "common/StoredPicture.h"

#include <QPoint>

#include <array>

// One coil-type choice of the left panel.
struct CoilChoiceInfo
{
    CoilType type;
    const char *imageName; // the object name of its picture control
    PictureId picture;
    const char *radioName; // the object name of its choice button
    int caption; // text number of the choice button
    bool enabled; // only the coils with a calculation can be chosen
};

// clang-format off
inline constexpr std::array<CoilChoiceInfo, 5> CoilChoices {{
    { CoilType::SingleLayer, "imageSelect1", PictureId::ImageIn11, "rbCoilOneSloi",    751, true },
    { CoilType::MultiLayer,  "imageSelect2", PictureId::ImageIn12, "rbCoilManySloi",   752, true },
    { CoilType::FlatRound,   "imageSelect3", PictureId::ImageIn13, "rbCoilPloskKrug",  753, false },
    { CoilType::FlatSquare,  "imageSelect4", PictureId::ImageIn14, "rbCoilPloskKvadr", 754, false },
    { CoilType::Toroid,      "imageSelect5", PictureId::ImageIn15, "rbCoilTor",        763, false },
}};
// clang-format on

// Where the controls lie on the drawing of a coil with a calculation: (left, top) from the
// drawing's top-left corner.
struct CoilLayout
{
    int heading; // text number of the right panel's heading
    PictureId drawing;
    QPoint L, Dk, Dp;
    bool multiLayer; // editD1, editD2 and editH are shown
    QPoint D1, D2, H; // kept in place while hidden
};

// clang-format off
inline constexpr CoilLayout SingleLayerLayout {757, PictureId::ImageIn01,
    QPoint(136, 123), QPoint(288, 185), QPoint(167, 278),
    false, QPoint(170, 174), QPoint(79, 144), QPoint(89, 230)};
inline constexpr CoilLayout MultiLayerLayout {761, PictureId::ImageIn02,
    QPoint(159, 98), QPoint(288, 185), QPoint(188, 304),
    true, QPoint(170, 174), QPoint(79, 144), QPoint(89, 230)};
// clang-format on

// The direction choice at the top of every coil drawing: the inductance and turns fields,
// and the left edge of their choice buttons.
inline constexpr QPoint IndFieldPlace(251, 25);
inline constexpr QPoint NFieldPlace(251, 49);
inline constexpr int DirectionButtonLeft = 14;
inline constexpr int DirectionButtonWidth = 150;
