#pragma once
// The transformer calculation over plain texts.
//
// A transformer page keeps every value as the text of a field or a winding-table cell. The
// page copies those texts into a TransModel, prCalcOnPage computes and writes texts back into
// the model (later steps reading the rounded texts earlier steps wrote), and the page copies
// the texts, the error marks and the status text number back to its widgets. Every field
// write that changes a text runs the live filter on it, as the field's change event does on
// the page.

#include "CoreTypes.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>

// The seventeen numeric fields, in the order of the page's value table.
enum class TransField {
    A,
    H,
    B,
    C,
    Dmax,
    Dmin,
    Sc,
    Sw,
    Pmax,
    Ptr,
    Vp,
    F,
    KPD,
    Bi,
    J,
    Kc,
    Kw,
};
inline constexpr int TransFieldCount = 17;

namespace Transformer {
// "editA", "editH", ... the object names of the fields.
QString fnTransFieldName(TransField field);
std::optional<TransField> fnTransFieldFromName(const QString &name);
} // namespace Transformer

// Columns: 0 captions, 1 voltage, 2 current, 3 turns, 4 wire cross-section, 5 wire diameter.
inline constexpr int TransColumns = 6;
// Rows: 0 captions, 1 primary, 2 to 6 the secondaries 1 to 5.
inline constexpr int TransRows = 7;

struct TransModel
{
    std::array<QString, TransFieldCount> fields;
    std::array<bool, TransFieldCount> marks {};
    std::array<std::array<QString, TransRows>, TransColumns> cells; // cells[column][row]
    bool toroid = false;
    QChar separator = u',';

    QString &field(TransField f) { return fields[std::size_t(f)]; }
    const QString &field(TransField f) const { return fields[std::size_t(f)]; }
    bool &mark(TransField f) { return marks[std::size_t(f)]; }
    bool mark(TransField f) const { return marks[std::size_t(f)]; }
    QString &cell(int column, int row) { return cells[std::size_t(column)][std::size_t(row)]; }
    const QString &cell(int column, int row) const
    {
        return cells[std::size_t(column)][std::size_t(row)];
    }
};

namespace Transformer {

// Writes a text into a field as the page would: a changed text runs the live filter.
void prSetFieldText(TransModel &model, TransField field, const QString &text);

// Check groups "Sc", "Sw", "Pmax", "Wr": true when every input of the group is acceptable;
// marks every field that is not (showing the value read). Other names check nothing.
bool fnTestZeroInput(TransModel &model, const QString &name);
// Marks a field and shows `value` in it in the plain conversion.
void prShowEditErr(TransModel &model, TransField field, double value);
// Clears a field's mark.
void prEditOnEnter(TransModel &model, TransField field);
// A winding-table cell read as a number; anything not greater than 0 reads 0.
double fnGetStrGrNumber(const TransModel &model, int column, int row);
// Formatted zero into the secondaries' voltages and currents.
void prZeroVA(TransModel &model);
// Formatted zero into the primary's voltage and current and all turns and wire cells.
void prZeroWire(TransModel &model);
// The seven electrical defaults (after clearing the winding data and the secondaries).
void prInitDataTrans(TransModel &model);

// The full calculation; returns the status text number (723 to 728).
int prCalcOnPage(TransModel &model);

// Writes the fill factor of thickness entry `index` into editKc (plain conversion); nothing
// happens without an index. Marks are left alone and nothing is recalculated.
void prGetComboText(TransModel &model, CoreType core, std::optional<int> index);

// The model of a page whose fields all hold "0" and whose cells are empty, as when the
// page's controls have just been made.
TransModel fnNewTransModel(QChar separator);

// The model of a freshly opened page: the EI set-up calculated on the "0" fields, then the
// defaults written.
TransModel fnFreshTransPage(QChar separator);

} // namespace Transformer
