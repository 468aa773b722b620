// Line handling of wendrel-calc, apart from main() so that a fuzz target can drive it.

#include "Requests.h"

#include "common/NumericField.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

QJsonObject answer(const QJsonObject &request, QJsonObject body)
{
    if (request.contains(QLatin1String("id")))
        body.insert(QStringLiteral("id"), request.value(QLatin1String("id")));
    return body;
}

// Error texts never grow with the input: the request's texts in them are quoted short, and a
// handler's text that still comes out long is cut.
constexpr qsizetype MaxErrorLength = 300;
constexpr qsizetype MaxQuotedLength = 40;

QJsonObject failure(const QJsonObject &request, qint64 lineNumber, QString message)
{
    if (message.size() > MaxErrorLength) {
        qsizetype cut = MaxErrorLength;
        if (message.at(cut - 1).isHighSurrogate())
            --cut;
        message = message.left(cut) + QChar(0x2026);
    }
    return answer(request,
                  QJsonObject {{QStringLiteral("error"),
                                QStringLiteral("line %1: %2").arg(lineNumber).arg(message)}});
}

} // namespace

QString fnQuoted(const QString &text)
{
    if (text.size() <= MaxQuotedLength)
        return u'"' + text + u'"';
    qsizetype cut = MaxQuotedLength;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return u'"' + text.left(cut) + QStringLiteral("\"\u2026 (%1 characters)").arg(text.size());
}

QJsonObject fnAnswerTooLongLine(qint64 lineNumber)
{
    return failure(
            {}, lineNumber,
            QStringLiteral("line too long (more than %1 bytes); skipped").arg(MaxRequestLineBytes));
}

QString requireString(const QJsonObject &request, const QString &name, QString &out)
{
    const QJsonValue v = request.value(name);
    if (v.isUndefined())
        return QStringLiteral("missing \"%1\"").arg(name);
    if (!v.isString())
        return QStringLiteral("\"%1\" must be a string").arg(name);
    out = v.toString();
    return {};
}

QString requireNumber(const QJsonObject &request, const QString &name, double &out)
{
    const QJsonValue v = request.value(name);
    if (v.isUndefined())
        return QStringLiteral("missing \"%1\"").arg(name);
    if (!v.isDouble())
        return QStringLiteral("\"%1\" must be a number").arg(name);
    out = v.toDouble();
    return {};
}

QString takeStringMembers(const QJsonValue &object, const QString &what,
                          const std::function<QString(const QString &, const QString &)> &take)
{
    if (object.isUndefined())
        return {};
    if (!object.isObject())
        return QStringLiteral("\"%1\" must be an object").arg(what);
    const QJsonObject o = object.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString())
            return QStringLiteral("\"%1\" member %2 must be a string")
                    .arg(what, fnQuoted(it.key()));
        const QString error = take(it.key(), it.value().toString());
        if (!error.isEmpty())
            return error;
    }
    return {};
}

void registerAllRequests(RequestTable &table)
{
    registerNumberRequests(table);
    registerTransformerRequests(table);
    registerCoilRequests(table);
    registerTextRequests(table);
    registerDesignRequests(table);
}

QJsonObject fnAnswerLine(const RequestTable &table, const QByteArray &line, qint64 lineNumber)
{
    if (line.contains('\0'))
        return failure({}, lineNumber, QStringLiteral("holds a NUL byte"));
    if (!QByteArrayView(line).isValidUtf8())
        return failure({}, lineNumber, QStringLiteral("not UTF-8"));

    QJsonObject reply;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
    const QJsonObject request = doc.object();
    if (parseError.error != QJsonParseError::NoError) {
        reply = failure({}, lineNumber,
                        QStringLiteral("not JSON: %1").arg(parseError.errorString()));
    } else if (!doc.isObject()) {
        reply = failure({}, lineNumber, QStringLiteral("a request must be a JSON object"));
    } else {
        QChar separator = fnDecimalSeparator();
        const QJsonValue sep = request.value(QLatin1String("separator"));
        QString calc;
        QString error = requireString(request, QStringLiteral("calc"), calc);
        if (error.isEmpty() && !sep.isUndefined()) {
            if (sep == QJsonValue(QStringLiteral(",")))
                separator = u',';
            else if (sep == QJsonValue(QStringLiteral(".")))
                separator = u'.';
            else
                error = QStringLiteral("\"separator\" must be \",\" or \".\"");
        }
        if (error.isEmpty() && !table.contains(calc))
            error = QStringLiteral("unknown calc %1").arg(fnQuoted(calc));
        if (error.isEmpty()) {
            const Reply r = table.value(calc)(request, separator);
            error = r.error;
            reply = answer(request, r.body);
        }
        if (!error.isEmpty())
            reply = failure(request, lineNumber, error);
    }
    return reply;
}

FixedMembers::FixedMembers(const QStringList &names)
{
    for (const QString &name : names)
        m_empty.insert(name, QString());
    for (auto it = m_empty.constBegin(); it != m_empty.constEnd(); ++it)
        m_valueOfMember.push_back(names.indexOf(it.key()));
}

QJsonObject FixedMembers::with(const QString *values) const
{
    QJsonObject object = m_empty;
    auto index = m_valueOfMember.cbegin();
    for (auto it = object.begin(); it != object.end(); ++it, ++index)
        it.value() = values[*index];
    return object;
}
