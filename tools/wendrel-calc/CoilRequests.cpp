// {"calc":"coil","coil":"single","want":"inductance","fields":{"editN":"10","editL":"20",
//  "editDk":"10"}}                     ->
//  {"fields":{"editN":"10",...,"editInd":"0,41"},"status":780}
// {"calc":"linkage","changed":"editD1","fields":{"editD1":"10","editD2":"20"}}
//                                      -> {"fields":{...,"editDk":"15,0","editH":"5,00"}}
// Both start from a fresh coil page (every field "0") with the given texts put in as they
// stand. "coil" is "single" or "multi" (also "flat-round", "flat-square" and "toroid", which
// have no calculation and write nothing); "want" is "inductance" or "turns".

#include "Requests.h"

#include "coil/CoilCalc.h"

#include <QJsonObject>

#include <array>
#include <charconv>
#include <cstring>
#include <optional>

using namespace Coil;

namespace {

struct NamedType
{
    const char *name;
    CoilType type;
};

const NamedType CoilTypeNames[] = {
        {"single", CoilType::SingleLayer},   {"multi", CoilType::MultiLayer},
        {"flat-round", CoilType::FlatRound}, {"flat-square", CoilType::FlatSquare},
        {"toroid", CoilType::Toroid},
};

// The field a request's name stands for. The names are compared as whole strings, length
// first, which costs far less than reading each name out of its table again.
std::optional<CoilField> fieldFromName(const QString &name)
{
    static const std::array<QString, CoilFieldCount> names = [] {
        std::array<QString, CoilFieldCount> n;
        for (int i = 0; i < CoilFieldCount; ++i)
            n[std::size_t(i)] = fnCoilFieldName(CoilField(i));
        return n;
    }();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == names[i])
            return CoilField(i);
    }
    return std::nullopt;
}

// Puts the request's "fields" into `model`; returns an error text for a bad member. The same
// checks and texts as takeStringMembers, in a loop of its own: a coil request is cheap enough
// that calling through a std::function for each field shows.
QString takeFields(const QJsonObject &request, CoilModel &model)
{
    const QJsonValue fields = request.value(QLatin1StringView("fields"));
    if (fields.isUndefined())
        return {};
    if (!fields.isObject())
        return QStringLiteral("\"fields\" must be an object");
    const QJsonObject o = fields.toObject();
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const QString name = it.key();
        if (!it->isString())
            return QStringLiteral("\"fields\" member %1 must be a string").arg(fnQuoted(name));
        const auto field = fieldFromName(name);
        if (!field)
            return QStringLiteral("unknown coil field %1").arg(fnQuoted(name));
        model.field(*field) = it->toString();
    }
    return {};
}

const FixedMembers &fieldMembers()
{
    static const FixedMembers fields = [] {
        QStringList names;
        for (int i = 0; i < CoilFieldCount; ++i)
            names << fnCoilFieldName(CoilField(i));
        return FixedMembers(names);
    }();
    return fields;
}

QJsonObject fieldsObject(const CoilModel &model)
{
    return fieldMembers().with(model.fields.data());
}

// The answer as text when every field text is plain: "fields", then the place of "id", then
// "status" when there is one (status < 0: none).
std::optional<Reply> directReply(const CoilModel &model, int status)
{
    if (!fnDirectAnswers())
        return std::nullopt;
    Reply reply;
    reply.text.reserve(256);
    reply.text += "\"fields\":";
    if (!fieldMembers().write(reply.text, model.fields.data()))
        return std::nullopt;
    reply.idAt = reply.text.size();
    if (status >= 0) {
        char digits[32] = ",\"status\":";
        const qsizetype prefix = qsizetype(std::strlen(digits));
        const char *end = std::to_chars(digits + prefix, digits + sizeof digits, status).ptr;
        reply.text.append(digits, end - digits);
    }
    return reply;
}

} // namespace

QString fnCoilPage(const QJsonObject &request, QChar separator, CoilModel &model)
{
    QString coilName;
    QString error = requireString(request, QStringLiteral("coil"), coilName);
    if (!error.isEmpty())
        return error;
    std::optional<CoilType> type;
    for (const NamedType &t : CoilTypeNames) {
        if (coilName == QLatin1String(t.name))
            type = t.type;
    }
    if (!type)
        return QStringLiteral("unknown coil %1 (expected \"single\", \"multi\", "
                              "\"flat-round\", \"flat-square\" or \"toroid\")")
                .arg(fnQuoted(coilName));

    QString wantName;
    error = requireString(request, QStringLiteral("want"), wantName);
    if (!error.isEmpty())
        return error;
    CoilWant want = CoilWant::Inductance;
    if (wantName == QLatin1String("turns"))
        want = CoilWant::Turns;
    else if (wantName != QLatin1String("inductance"))
        return QStringLiteral("unknown want %1 (expected \"inductance\" or \"turns\")")
                .arg(fnQuoted(wantName));

    model = fnNewCoilModel(separator);
    model.type = *type;
    model.want = want;
    return takeFields(request, model);
}

namespace {

Reply calcCoil(const QJsonObject &request, QChar separator)
{
    CoilModel model;
    const QString error = fnCoilPage(request, separator, model);
    if (!error.isEmpty())
        return Reply::fail(error);

    const int status = prCalcInduction(model);
    if (std::optional<Reply> direct = directReply(model, status))
        return std::move(*direct);
    return Reply {
            {{QStringLiteral("fields"), fieldsObject(model)}, {QStringLiteral("status"), status}},
            {}};
}

Reply calcLinkage(const QJsonObject &request, QChar separator)
{
    QString changedName;
    QString error = requireString(request, QStringLiteral("changed"), changedName);
    if (!error.isEmpty())
        return Reply::fail(error);
    const auto changed = fnCoilFieldFromName(changedName);
    if (!changed)
        return Reply::fail(
                QStringLiteral("unknown coil field %1 in \"changed\"").arg(fnQuoted(changedName)));

    CoilModel model = fnNewCoilModel(separator);
    model.type = CoilType::MultiLayer;
    error = takeFields(request, model);
    if (!error.isEmpty())
        return Reply::fail(error);

    fnCoilLinkage(model, *changed);
    if (std::optional<Reply> direct = directReply(model, -1))
        return std::move(*direct);
    return Reply {{{QStringLiteral("fields"), fieldsObject(model)}}, {}};
}

} // namespace

void registerCoilRequests(RequestTable &table)
{
    table.insert(QStringLiteral("coil"), calcCoil);
    table.insert(QStringLiteral("linkage"), calcLinkage);
}
