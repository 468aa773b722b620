// {"calc":"transformer","core":"EI","fields":{"editA":"25",...},"cells":{"1,2":"12"},
//  "marks":["editVp"],"thickness":1}
// Starts from a freshly opened transformer page with the core type chosen (which, as on a
// page, writes the core fill factor of the type's first thickness entry), replaces the given
// field and cell texts (and the marks, when given), picks the thickness entry (when given)
// and calculates once. Answers every field text, the cells of columns 1-5, rows 1-6, the
// marked fields and the status.

#include "Requests.h"

#include "transformer/TransformerCalc.h"

#include <QJsonArray>

#include <cmath>

using namespace Transformer;

namespace {

std::optional<CoreType> coreFromName(const QString &name)
{
    static const std::pair<const char *, CoreType> names[] = {
            {"EI", CoreType::EILaminated}, {"double-C", CoreType::DoubleC},
            {"UI", CoreType::UILaminated}, {"C", CoreType::CCore},
            {"toroid", CoreType::Toroid},
    };
    for (const auto &[text, core] : names) {
        if (name == QLatin1String(text))
            return core;
    }
    return std::nullopt;
}

QString cellName(int column, int row)
{
    return QStringLiteral("%1,%2").arg(column).arg(row);
}

Reply calculate(const QJsonObject &request, QChar separator)
{
    QString coreName;
    QString error = requireString(request, QStringLiteral("core"), coreName);
    if (!error.isEmpty())
        return Reply::fail(error);
    const std::optional<CoreType> core = coreFromName(coreName);
    if (!core) {
        return Reply::fail(QStringLiteral("unknown core \"%1\" (EI, double-C, UI, C or toroid)")
                                   .arg(coreName));
    }

    TransModel model = fnFreshTransPage(separator);
    model.toroid = *core == CoreType::Toroid;
    // Choosing a core type on a page selects its first thickness; without this a script asking
    // for a toroid or a tape core would be calculated with the laminated cores' fill factor.
    prGetComboText(model, *core, 0);

    error = takeStringMembers(request.value(QLatin1String("fields")), QStringLiteral("fields"),
                              [&](const QString &name, const QString &text) {
                                  const auto field = fnTransFieldFromName(name);
                                  if (!field)
                                      return QStringLiteral("unknown field \"%1\"").arg(name);
                                  model.field(*field) = text;
                                  return QString();
                              });
    if (!error.isEmpty())
        return Reply::fail(error);

    error = takeStringMembers(request.value(QLatin1String("cells")), QStringLiteral("cells"),
                              [&](const QString &name, const QString &text) {
                                  for (int c = 1; c < TransColumns; ++c) {
                                      for (int r = 1; r < TransRows; ++r) {
                                          if (name == cellName(c, r)) {
                                              model.cell(c, r) = text;
                                              return QString();
                                          }
                                      }
                                  }
                                  return QStringLiteral("unknown cell \"%1\" (\"column,row\" with "
                                                        "column 1-5 and row 1-6)")
                                          .arg(name);
                              });
    if (!error.isEmpty())
        return Reply::fail(error);

    const QJsonValue marks = request.value(QLatin1String("marks"));
    if (!marks.isUndefined()) {
        if (!marks.isArray())
            return Reply::fail(QStringLiteral("\"marks\" must be an array of field names"));
        model.marks.fill(false);
        for (const QJsonValue &v : marks.toArray()) {
            const auto field = v.isString() ? fnTransFieldFromName(v.toString()) : std::nullopt;
            if (!field) {
                return Reply::fail(QStringLiteral("\"marks\" holds %1, not a field name")
                                           .arg(v.isString()
                                                        ? QStringLiteral("\"%1\"").arg(v.toString())
                                                        : QStringLiteral("a non-string")));
            }
            model.mark(*field) = true;
        }
    }

    const QJsonValue thickness = request.value(QLatin1String("thickness"));
    if (!thickness.isUndefined()) {
        const int count = int(fnThicknessList(*core).size());
        const double index = thickness.toDouble(-1);
        if (!thickness.isDouble() || index != std::floor(index) || index < 0 || index >= count) {
            return Reply::fail(QStringLiteral("\"thickness\" must be an index from 0 to %1 for "
                                              "core \"%2\"")
                                       .arg(count - 1)
                                       .arg(coreName));
        }
        prGetComboText(model, *core, int(index));
    }

    const int status = prCalcOnPage(model);

    QJsonObject fields;
    QJsonArray marked;
    for (int i = 0; i < TransFieldCount; ++i) {
        const auto f = TransField(i);
        fields.insert(fnTransFieldName(f), model.field(f));
        if (model.mark(f))
            marked.append(fnTransFieldName(f));
    }
    QJsonObject cells;
    for (int c = 1; c < TransColumns; ++c) {
        for (int r = 1; r < TransRows; ++r)
            cells.insert(cellName(c, r), model.cell(c, r));
    }
    return Reply {{{QStringLiteral("fields"), fields},
                   {QStringLiteral("cells"), cells},
                   {QStringLiteral("marks"), marked},
                   {QStringLiteral("status"), status}},
                  {}};
}

} // namespace

void registerTransformerRequests(RequestTable &table)
{
    table.insert(QStringLiteral("transformer"), calculate);
}
