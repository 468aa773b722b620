// The transformer calculation over any field texts, cell texts and marks.
//
// Input: a flags byte (bit 0: '.' as the separator; bits 1-3: the core type; bit 4: choose a
// thickness entry, given by bits 5-7; a thickness choice only writes editKc), three bytes of
// initial marks (one bit per field), then lines: the 17 field texts in the order of
// TransField, then the 10 input cells (voltage, current of secondaries 1 to 5). Missing lines
// keep the texts of a freshly opened page. The calculation then runs twice, as a user
// pressing Enter twice would.
//
// Properties after each run:
// - the status is one of 723 to 728, and it is the one whose meaning fits the Sc, Sw, Pmax
//   and Ptr that the fields show (load given or not, core power known or not, core areas
//   known or not);
// - editPtr is marked exactly when the load shown exceeds the core power shown;
// - every result field and every cell of columns 1 to 5, rows 1 to 6 is readable;
// - every field the calculation wrote (its text changed) is readable, and every field it
//   marked shows a readable value;
// - a second run on the texts of the first gives the same status (the texts may still change:
//   a secondary's 9,996 is written 10,00 by the first run and 10,0 by the second, as the
//   number of decimals is chosen before rounding, but every value reads the same).

#include "FuzzInput.h"

#include "common/NumericField.h"
#include "transformer/TransformerCalc.h"

using namespace Transformer;

namespace {

// What each status text tells the user, decided from the four results the page shows:
// whether a load is given (Ptr), whether the core's power is known (Pmax) and whether both
// core areas are known (Sc and Sw).
//   728  the load is given and the core carries it
//   727  the load is given and the core's known power is too small for it
//   726  the core's areas are known but its power is not
//   725  the core's power is known but no load is given
//   724  a load is given but the core's areas are missing
//   723  neither the core nor a load is given
double shown(const TransModel &m, TransField f)
{
    return fnReadNumber(m.field(f), m.separator);
}

int statusMeaning(const TransModel &m)
{
    const double pmax = shown(m, TransField::Pmax);
    const double ptr = shown(m, TransField::Ptr);
    const bool loadGiven = ptr > 0;
    const bool powerKnown = pmax > 0;
    const bool areasKnown = shown(m, TransField::Sc) > 0 && shown(m, TransField::Sw) > 0;

    if (loadGiven && powerKnown)
        return pmax >= ptr ? 728 : 727;
    if (powerKnown)
        return 725;
    if (areasKnown)
        return 726;
    return loadGiven ? 724 : 723;
}

bool readable(const TransModel &m, const QString &text)
{
    return fnParseNumber(text, m.separator).has_value();
}

void checkRun(const TransModel &before, const TransModel &after, int status)
{
    FUZZ_CHECK(status >= 723 && status <= 728, "status %d", status);
    FUZZ_CHECK(status == statusMeaning(after), "status %d, the results shown call for %d", status,
               statusMeaning(after));
    // The load is marked exactly when the core cannot carry it.
    const double pmax = shown(after, TransField::Pmax);
    const double ptr = shown(after, TransField::Ptr);
    FUZZ_CHECK(after.mark(TransField::Ptr) == (pmax < ptr), "Pmax %g, Ptr %g, Ptr marked %d", pmax,
               ptr, int(after.mark(TransField::Ptr)));
    for (TransField f : {TransField::Sc, TransField::Sw, TransField::Pmax, TransField::Ptr}) {
        FUZZ_CHECK(readable(after, after.field(f)), "%s holds %s",
                   fnShow(fnTransFieldName(f)).constData(), fnShow(after.field(f)).constData());
    }
    for (int f = 0; f < TransFieldCount; ++f) {
        const auto field = TransField(f);
        const bool written = after.field(field) != before.field(field);
        const bool newlyMarked = after.mark(field) && !before.mark(field);
        if (written || newlyMarked) {
            FUZZ_CHECK(readable(after, after.field(field)), "%s: %s -> %s",
                       fnShow(fnTransFieldName(field)).constData(),
                       fnShow(before.field(field)).constData(),
                       fnShow(after.field(field)).constData());
        }
    }
    for (int c = 1; c < TransColumns; ++c) {
        for (int r = 1; r < TransRows; ++r) {
            FUZZ_CHECK(readable(after, after.cell(c, r)), "cell %d,%d holds %s", c, r,
                       fnShow(after.cell(c, r)).constData());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::uint8_t flags = in.byte();
    const QChar separator = (flags & 1) ? u'.' : u',';
    const auto core = CoreType(((flags >> 1) & 7) % 5);

    TransModel model = fnFreshTransPage(separator);
    model.toroid = core == CoreType::Toroid;
    std::uint32_t marks = in.byte();
    marks |= std::uint32_t(in.byte()) << 8;
    marks |= std::uint32_t(in.byte()) << 16;
    for (int f = 0; f < TransFieldCount; ++f)
        model.marks[std::size_t(f)] = (marks >> f) & 1;
    for (int f = 0; f < TransFieldCount && !in.empty(); ++f)
        model.fields[std::size_t(f)] = in.line();
    for (int r = 2; r < TransRows && !in.empty(); ++r) {
        model.cell(1, r) = in.line();
        if (!in.empty())
            model.cell(2, r) = in.line();
    }
    if (flags & 0x10)
        prGetComboText(model, core, int(flags >> 5));

    const TransModel start = model;
    const int first = prCalcOnPage(model);
    checkRun(start, model, first);

    const TransModel once = model;
    const int second = prCalcOnPage(model);
    checkRun(once, model, second);
    FUZZ_CHECK(second == first, "status %d then %d", first, second);
    return 0;
}
