#include "TransformerCalc.h"

#include "common/NumericField.h"

#include <cmath>

namespace Transformer {

namespace {

constexpr const char *fieldNames[TransFieldCount] = {
        "editA",   "editH",  "editB",    "editC",   "editDmax", "editDmin",
        "editSc",  "editSw", "editPmax", "editPtr", "editVp",   "editF",
        "editKPD", "editBi", "editJ",    "editKc",  "editKw",
};

double readField(const TransModel &m, TransField f)
{
    return fnReadNumber(m.field(f), m.separator);
}

QString formatted(const TransModel &m, Extended value)
{
    return fnFormatNumber(double(value), m.separator);
}

void writeField(TransModel &m, TransField f, const QString &text)
{
    prSetFieldText(m, f, text);
}

void writeResult(TransModel &m, TransField f, Extended value)
{
    writeField(m, f, formatted(m, value));
}

void writeCell(TransModel &m, int column, int row, Extended value)
{
    m.cell(column, row) = formatted(m, value);
}

// The core areas: the core cross-section and the window area.
void prCalcScSw(TransModel &m)
{
    using F = TransField;
    for (F f : {F::A, F::H, F::B, F::C, F::Dmax, F::Dmin, F::Sc, F::Sw})
        prEditOnEnter(m, f);

    if (fnTestZeroInput(m, QStringLiteral("Sc"))) {
        const Extended h = readField(m, F::H);
        const Extended sc = m.toroid
                ? (Extended(readField(m, F::Dmax)) - readField(m, F::Dmin)) * h * 0.01L / 2
                : Extended(readField(m, F::A)) * h * 0.01L;
        writeResult(m, F::Sc, sc);
    } else {
        writeResult(m, F::Sc, 0);
    }

    if (fnTestZeroInput(m, QStringLiteral("Sw"))) {
        Extended sw;
        if (m.toroid) {
            const Extended dmin = readField(m, F::Dmin);
            sw = dmin * dmin * 3.14L * 0.01L / 4;
        } else {
            sw = Extended(readField(m, F::B)) * readField(m, F::C) * 0.01L;
        }
        writeResult(m, F::Sw, sw);
    } else {
        writeResult(m, F::Sw, 0);
    }
}

// The core power: the power the core can carry.
void prCalcPMax(TransModel &m)
{
    using F = TransField;
    if (!fnTestZeroInput(m, QStringLiteral("Pmax"))) {
        writeResult(m, F::Pmax, 0);
        return;
    }
    Extended p = readField(m, F::KPD);
    p *= 0.022L;
    for (F f : {F::F, F::Kc, F::Kw, F::J, F::Bi, F::Sc, F::Sw})
        p *= readField(m, f);
    writeResult(m, F::Pmax, p);
}

// The load power: the power the secondaries draw; their voltages and currents are rewritten
// formatted.
void prCalcPtr(TransModel &m)
{
    Extended sum = 0;
    for (int r = 2; r <= 6; ++r) {
        writeCell(m, 1, r, fnGetStrGrNumber(m, 1, r));
        writeCell(m, 2, r, fnGetStrGrNumber(m, 2, r));
        sum += Extended(fnGetStrGrNumber(m, 1, r)) * fnGetStrGrNumber(m, 2, r);
    }
    prEditOnEnter(m, TransField::Ptr);
    writeResult(m, TransField::Ptr, sum);
}

// Wire cross-section and diameter of row r from its current; a current density that is not
// positive cannot size a wire, so the row then shows zeros there.
void writeWire(TransModel &m, int row, Extended j)
{
    if (j > 0) {
        writeCell(m, 4, row, fnGetStrGrNumber(m, 2, row) / j);
        writeCell(m, 5, row, std::sqrt(Extended(fnGetStrGrNumber(m, 4, row))) * 1.128L);
    } else {
        writeCell(m, 4, row, 0);
        writeCell(m, 5, row, 0);
    }
}

// The winding table: turns, currents and wires of every winding.
void calcWindings(TransModel &m)
{
    using F = TransField;
    m.cell(1, 1) = m.field(F::Vp);

    const Extended n1 = Extended(readField(m, F::Vp)) * 0.95L * 10000
            / (Extended(readField(m, F::F)) * 4.44L * readField(m, F::Bi) * readField(m, F::Kc)
               * readField(m, F::Sc));
    writeCell(m, 3, 1, n1);

    const Extended j = readField(m, F::J);
    for (int r = 2; r <= 6; ++r) {
        if (fnGetStrGrNumber(m, 1, r) > 0 && fnGetStrGrNumber(m, 2, r) > 0) {
            writeCell(m, 3, r,
                      Extended(fnGetStrGrNumber(m, 3, 1)) * fnGetStrGrNumber(m, 1, r)
                              / fnGetStrGrNumber(m, 1, 1));
            writeWire(m, r, j);
        } else {
            for (int c = 3; c <= 5; ++c)
                writeCell(m, c, r, 0);
        }
    }

    const Extended ptr = readField(m, F::Ptr);
    const Extended kpd = readField(m, F::KPD);
    if (ptr > 0 && fnGetStrGrNumber(m, 1, 1) > 0 && kpd > 0) {
        writeCell(m, 2, 1, ptr / (Extended(fnGetStrGrNumber(m, 1, 1)) * kpd));
        writeWire(m, 1, j);
    } else {
        for (int c = 3; c <= 5; ++c)
            writeCell(m, c, 1, 0);
    }
}

// The status text; the last condition that holds wins.
int chooseStatus(const TransModel &m)
{
    using F = TransField;
    const double sc = readField(m, F::Sc);
    const double sw = readField(m, F::Sw);
    const double pmax = readField(m, F::Pmax);
    const double ptr = readField(m, F::Ptr);
    const bool areasMissing = sc <= 0 || sw <= 0;
    const bool areasKnown = sc > 0 && sw > 0;

    int status = 0;
    if (areasMissing && ptr <= 0)
        status = 723;
    if (areasMissing && ptr > 0)
        status = 724;
    if (areasKnown && pmax <= 0)
        status = 726;
    if (pmax > 0 && ptr <= 0)
        status = 725;
    if (pmax <= 0 && ptr > 0 && areasMissing)
        status = 724;
    if (pmax <= 0 && ptr > 0 && areasKnown)
        status = 726;
    if (pmax < ptr && pmax > 0)
        status = 727;
    if (pmax >= ptr && ptr > 0)
        status = 728;
    return status;
}

} // namespace

QString fnTransFieldName(TransField field)
{
    return QLatin1String(fieldNames[int(field)]);
}

std::optional<TransField> fnTransFieldFromName(const QString &name)
{
    for (int i = 0; i < TransFieldCount; ++i) {
        if (name == QLatin1String(fieldNames[i]))
            return TransField(i);
    }
    return std::nullopt;
}

void prSetFieldText(TransModel &model, TransField field, const QString &text)
{
    QString &current = model.field(field);
    current = fnWrittenFieldText(current, text, model.separator);
}

bool fnTestZeroInput(TransModel &model, const QString &name)
{
    using F = TransField;
    bool result = true;
    // Marks the field with the value read when the condition on that value fails.
    auto require = [&](F f, auto &&condition) {
        const double value = readField(model, f);
        if (!condition(value)) {
            prShowEditErr(model, f, value);
            result = false;
        }
    };
    const auto positive = [](double v) { return v > 0; };
    const auto nonZero = [](double v) { return v != 0; };

    const bool pmax = name == QLatin1String("Pmax");
    const bool wr = name == QLatin1String("Wr");
    if (wr)
        require(F::Vp, positive);
    if (pmax || wr) {
        require(F::F, positive);
        require(F::Bi, positive);
        require(F::Kc, positive);
        require(F::Sc, nonZero);
    }
    if (pmax) {
        require(F::KPD, positive);
        require(F::J, positive);
        require(F::Kw, positive);
        require(F::Sw, nonZero);
    }
    if (name == QLatin1String("Sc")) {
        require(F::H, positive);
        if (model.toroid) {
            require(F::Dmax, positive);
            require(F::Dmin, positive);
            if (!(readField(model, F::Dmin) < readField(model, F::Dmax))) {
                prShowEditErr(model, F::Dmax, readField(model, F::Dmax));
                prShowEditErr(model, F::Dmin, readField(model, F::Dmin));
                result = false;
            }
        } else {
            require(F::A, positive);
        }
    }
    if (name == QLatin1String("Sw")) {
        if (model.toroid) {
            require(F::Dmin, positive);
        } else {
            require(F::B, positive);
            require(F::C, positive);
        }
    }
    return result;
}

void prShowEditErr(TransModel &model, TransField field, double value)
{
    model.mark(field) = true;
    writeField(model, field, fnPlainNumber(value, model.separator));
}

void prEditOnEnter(TransModel &model, TransField field)
{
    model.mark(field) = false;
}

double fnGetStrGrNumber(const TransModel &model, int column, int row)
{
    const double value = fnReadNumber(model.cell(column, row), model.separator);
    return value > 0 ? value : 0.0;
}

void prZeroVA(TransModel &model)
{
    for (int r = 2; r <= 6; ++r) {
        writeCell(model, 1, r, 0);
        writeCell(model, 2, r, 0);
    }
}

void prZeroWire(TransModel &model)
{
    writeCell(model, 1, 1, 0);
    writeCell(model, 2, 1, 0);
    for (int r = 1; r <= 6; ++r) {
        for (int c = 3; c <= 5; ++c)
            writeCell(model, c, r, 0);
    }
}

void prInitDataTrans(TransModel &model)
{
    using F = TransField;
    prZeroWire(model);
    prZeroVA(model);
    const std::pair<F, double> defaults[] = {
            {F::Vp, 220}, {F::F, 50},    {F::KPD, 0.95}, {F::Bi, 1.2},
            {F::J, 4.2},  {F::Kc, 0.72}, {F::Kw, 0.28},
    };
    for (const auto &[field, value] : defaults) {
        prEditOnEnter(model, field);
        writeField(model, field, fnPlainNumber(value, model.separator));
    }
}

int prCalcOnPage(TransModel &model)
{
    using F = TransField;
    prCalcScSw(model);
    prCalcPMax(model);
    prCalcPtr(model);

    if (!fnTestZeroInput(model, QStringLiteral("Wr")))
        prZeroWire(model);
    double ptr = readField(model, F::Ptr);
    double pmax = readField(model, F::Pmax);
    if (!(pmax >= ptr)) {
        prShowEditErr(model, F::Ptr, ptr);
        prZeroWire(model);
    }
    const bool windingInputsOk = fnTestZeroInput(model, QStringLiteral("Wr"));
    ptr = readField(model, F::Ptr);
    pmax = readField(model, F::Pmax);
    if (windingInputsOk && pmax >= ptr)
        calcWindings(model);

    return chooseStatus(model);
}

void prGetComboText(TransModel &model, CoreType core, std::optional<int> index)
{
    if (!index)
        return;
    if (const auto factor = fnCoreFillFactor(core, *index))
        writeField(model, TransField::Kc, fnPlainNumber(*factor, model.separator));
}

TransModel fnNewTransModel(QChar separator)
{
    TransModel model;
    model.separator = separator;
    model.fields.fill(QStringLiteral("0"));
    return model;
}

TransModel fnFreshTransPage(QChar separator)
{
    TransModel model = fnNewTransModel(separator);
    prGetComboText(model, CoreType::EILaminated, 0);
    prCalcOnPage(model);
    prInitDataTrans(model);
    return model;
}

} // namespace Transformer
