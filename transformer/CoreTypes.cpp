#include "CoreTypes.h"

namespace {

constexpr ThicknessEntry laminatedThicknesses[] = {{"0.1", 0.72}, {"0.2", 0.87}, {"0.35", 0.92}};
constexpr ThicknessEntry tapeThicknesses[] = {
        {"0.08", 0.87}, {"0.15", 0.9}, {"0.2", 0.91}, {"0.35", 0.93}};
constexpr ThicknessEntry toroidThicknesses[] = {
        {"0.08", 0.85}, {"0.1", 0.85}, {"0.15", 0.88}, {"0.2", 0.88}, {"0.35", 0.88}};

constexpr QPoint hidden = HiddenField;
// clang-format off
constexpr CorePlacement eiPlacement {QPoint(189, 200), QPoint(293, 188), QPoint(38, 104),
    QPoint(130, 200), hidden, hidden, QPoint(467, 20), QPoint(467, 56), QPoint(427, 145),
    QPoint(427, 181)};
constexpr CorePlacement uiPlacement {QPoint(223, 200), QPoint(289, 191), QPoint(67, 97),
    QPoint(164, 200), hidden, hidden, QPoint(467, 20), QPoint(467, 56), QPoint(427, 145),
    QPoint(427, 181)};
constexpr CorePlacement toroidPlacement {hidden, QPoint(310, 125), hidden, hidden,
    QPoint(160, 42), QPoint(59, 155), QPoint(476, 20), QPoint(476, 56), QPoint(427, 145),
    QPoint(427, 181)};

const CoreTypeInfo coreTypes[CoreTypeCount] = {
    {CoreType::EILaminated, "rbSerdLamEI", 704, PictureId::ImageTr01, 730,
     laminatedThicknesses, eiPlacement},
    {CoreType::DoubleC, "rbSerdLentEI", 719, PictureId::ImageTr02, 731,
     tapeThicknesses, eiPlacement},
    {CoreType::UILaminated, "rbSerdLamUI", 705, PictureId::ImageTr03, 730,
     laminatedThicknesses, uiPlacement},
    {CoreType::CCore, "rbSerdLentUI", 720, PictureId::ImageTr04, 731,
     tapeThicknesses, uiPlacement},
    {CoreType::Toroid, "rbSerdO", 706, PictureId::ImageTr05, 731,
     toroidThicknesses, toroidPlacement},
};
// clang-format on

} // namespace

const CoreTypeInfo &fnCoreTypeInfo(CoreType core)
{
    return coreTypes[int(core)];
}

QStringList fnThicknessList(CoreType core)
{
    QStringList texts;
    for (const ThicknessEntry &entry : fnCoreTypeInfo(core).thicknesses)
        texts << QLatin1String(entry.text);
    return texts;
}

std::optional<double> fnCoreFillFactor(CoreType core, int index)
{
    const std::span<const ThicknessEntry> entries = fnCoreTypeInfo(core).thicknesses;
    if (index < 0 || std::size_t(index) >= entries.size())
        return std::nullopt;
    return entries[std::size_t(index)].fillFactor;
}
