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
// - the status is one of 723 to 728, and it is the one the status table gives for the Sc,
//   Sw, Pmax and Ptr that the fields show;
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

int expectedStatus(const TransModel &m)
{
    const double sc = fnReadNumber(m.field(TransField::Sc), m.separator);
    const double sw = fnReadNumber(m.field(TransField::Sw), m.separator);
    const double pmax = fnReadNumber(m.field(TransField::Pmax), m.separator);
    const double ptr = fnReadNumber(m.field(TransField::Ptr), m.separator);
    const bool areasMissing = sc <= 0 || sw <= 0;
    int status = 0;
    if (areasMissing && ptr <= 0)
        status = 723;
    if (areasMissing && ptr > 0)
        status = 724;
    if (sc > 0 && sw > 0 && pmax <= 0)
        status = 726;
    if (pmax > 0 && ptr <= 0)
        status = 725;
    if (pmax <= 0 && ptr > 0 && areasMissing)
        status = 724;
    if (pmax <= 0 && ptr > 0 && sc > 0 && sw > 0)
        status = 726;
    if (pmax < ptr && pmax > 0)
        status = 727;
    if (pmax >= ptr && ptr > 0)
        status = 728;
    return status;
}

bool readable(const TransModel &m, const QString &text)
{
    return fnParseNumber(text, m.separator).has_value();
}

void checkRun(const TransModel &before, const TransModel &after, int status)
{
    FUZZ_CHECK(status >= 723 && status <= 728, "status %d", status);
    FUZZ_CHECK(status == expectedStatus(after), "status %d, table gives %d", status,
               expectedStatus(after));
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
