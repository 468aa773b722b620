// The coil calculation and the multi-layer diameter linkage over any field texts.
//
// Input: a flags byte (bits 0-2: the coil type; bit 3: turns wanted instead of inductance;
// bit 4: '.' as the separator), a byte naming the field the user changed for the linkage
// (0-7 a field, others none), then up to eight lines, the field texts in the order of
// CoilField (missing ones hold "0", as on a fresh page).
//
// Properties:
// - The status is 700, 764 to 775 or 780; a coil type without a calculation gives 700 and
//   writes nothing. A calculated coil type gives 700 only when no status rule applies: every
//   input it needs is there, yet the result is 0 (it underflowed, as for 4e-170 turns), so
//   neither the "missing" rules nor the "done" rule (result above 0) hold.
// - The calculation writes only the result field (editInd for the inductance, editN for the
//   turns), and what it writes is readable; running it again on its own result changes
//   neither the status nor the texts unless the result field is also an input (it never is).
// - The linkage leaves the changed pair alone, writes only the other pair of diameters, and
//   what it writes is readable; a field outside the four diameters changes nothing. It reports
//   every field whose text changed, once, and no field outside the other pair.

#include "FuzzInput.h"

#include "coil/CoilCalc.h"
#include "common/NumericField.h"

using namespace Coil;

namespace {

bool isAllowedStatus(int status)
{
    return status == 700 || (status >= 764 && status <= 775) || status == 780;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::uint8_t flags = in.byte();
    const auto type = CoilType((flags & 7) % 5);
    const CoilWant want = (flags & 8) ? CoilWant::Turns : CoilWant::Inductance;
    const QChar separator = (flags & 0x10) ? u'.' : u',';
    const int changedByte = in.byte();

    CoilModel page = fnNewCoilModel(separator);
    page.type = type;
    page.want = want;
    for (auto &t : page.fields) {
        if (in.empty())
            break;
        t = in.line();
    }
    const std::array<QString, CoilFieldCount> &texts = page.fields;

    // Calculation.
    {
        CoilModel model = page;
        const std::array<QString, CoilFieldCount> &after = model.fields;
        const int status = prCalcInduction(model);
        FUZZ_CHECK(isAllowedStatus(status), "status %d", status);
        const CoilField result = want == CoilWant::Inductance ? CoilField::Ind : CoilField::N;
        if (type != CoilType::SingleLayer && type != CoilType::MultiLayer) {
            FUZZ_CHECK(status == 700, "status %d for a coil type without a calculation", status);
            FUZZ_CHECK(after == texts, "a coil type without a calculation wrote a field");
        } else {
            const QString &text = after[std::size_t(result)];
            const std::optional<double> value = fnParseNumber(text, separator);
            FUZZ_CHECK(value.has_value(), "result %s", fnShow(text).constData());
            FUZZ_CHECK(status != 700 || *value == 0, "status 700 with the result %s",
                       fnShow(text).constData());
            for (int f = 0; f < CoilFieldCount; ++f) {
                if (CoilField(f) != result) {
                    FUZZ_CHECK(after[std::size_t(f)] == texts[std::size_t(f)],
                               "field %d changed from %s to %s", f,
                               fnShow(texts[std::size_t(f)]).constData(),
                               fnShow(after[std::size_t(f)]).constData());
                }
            }
            CoilModel again = model;
            FUZZ_CHECK(prCalcInduction(again) == status, "the status changed on a second run");
            FUZZ_CHECK(again.fields == after, "a second run changed a text");
        }
    }

    // Linkage.
    if (changedByte < CoilFieldCount) {
        const auto changed = CoilField(changedByte);
        CoilModel model = page;
        const std::array<QString, CoilFieldCount> &after = model.fields;
        const QList<CoilField> written = fnCoilLinkage(model, changed);
        const bool diameters = changed == CoilField::D1 || changed == CoilField::D2;
        const bool meanAndThickness = changed == CoilField::Dk || changed == CoilField::H;
        for (int f = 0; f < CoilFieldCount; ++f) {
            const auto field = CoilField(f);
            const bool otherPair = (diameters && (field == CoilField::Dk || field == CoilField::H))
                    || (meanAndThickness && (field == CoilField::D1 || field == CoilField::D2));
            const QString &text = after[std::size_t(f)];
            if (otherPair) {
                FUZZ_CHECK(fnParseNumber(text, separator).has_value(), "field %d holds %s", f,
                           fnShow(text).constData());
                FUZZ_CHECK(text == texts[std::size_t(f)] || written.count(field) == 1,
                           "field %d changed but is not reported once", f);
            } else {
                FUZZ_CHECK(text == texts[std::size_t(f)], "linkage from field %d changed %d",
                           changedByte, f);
                FUZZ_CHECK(!written.contains(field), "linkage from field %d reports %d",
                           changedByte, f);
            }
        }
    }
    return 0;
}
