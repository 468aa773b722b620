// Line handling of wendrel-calc, apart from main() so that a fuzz target can drive it.

#include "Requests.h"

#include "common/NumericField.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <atomic>
#include <charconv>
#include <cstring>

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

namespace {

// Read by every thread that answers lines; set before they start.
std::atomic<bool> directAnswers = true;
// Whether requests without a separator use the one read at the first of them.
std::atomic<bool> separatorReadOnce = false;

QChar systemSeparatorOnce()
{
    // Initialised by the first thread that gets here; any other waits for it.
    static const QChar separator = fnDecimalSeparator();
    return separator;
}

// The answer to a line before it is written: `reply.body` is the whole answer ("id"
// included), or `reply.text` holds the handler's members and `id` the request's "id"
// (undefined when it has none).
struct LineAnswer
{
    Reply reply;
    QJsonValue id = QJsonValue::Undefined;
};

// Appends the id as Qt's JSON writer spells it. A whole number the parser kept as an integer
// is written as its digits, as Qt writes one; any other value is written by Qt itself, as a
// one-element array without its brackets.
void appendIdJson(QByteArray &out, const QJsonValue &id)
{
    if (id.isDouble()) {
        const QVariant v = id.toVariant();
        if (v.typeId() == QMetaType::LongLong) {
            char digits[24];
            const char *end = std::to_chars(digits, digits + sizeof digits, v.toLongLong()).ptr;
            out.append(digits, end - digits);
            return;
        }
    }
    const QByteArray array = QJsonDocument(QJsonArray {id}).toJson(QJsonDocument::Compact);
    out += QByteArrayView(array).sliced(1, array.size() - 2);
}

LineAnswer answerLine(const RequestTable &table, const QByteArray &line, qint64 lineNumber)
{
    LineAnswer a;
    if (line.contains('\0')) {
        a.reply.body = failure({}, lineNumber, QStringLiteral("holds a NUL byte"));
        return a;
    }
    if (!QByteArrayView(line).isValidUtf8()) {
        a.reply.body = failure({}, lineNumber, QStringLiteral("not UTF-8"));
        return a;
    }

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
    const QJsonObject request = doc.object();
    if (parseError.error != QJsonParseError::NoError) {
        a.reply.body = failure({}, lineNumber,
                               QStringLiteral("not JSON: %1").arg(parseError.errorString()));
        return a;
    }
    if (!doc.isObject()) {
        a.reply.body = failure({}, lineNumber, QStringLiteral("a request must be a JSON object"));
        return a;
    }
    QChar separator;
    const QJsonValue sep = request.value(QLatin1String("separator"));
    QString calc;
    QString error = requireString(request, QStringLiteral("calc"), calc);
    if (error.isEmpty() && !sep.isUndefined()) {
        const QString sepText = sep.isString() ? sep.toString() : QString();
        if (sepText == u",")
            separator = u',';
        else if (sepText == u".")
            separator = u'.';
        else
            error = QStringLiteral("\"separator\" must be \",\" or \".\"");
    } else {
        separator = separatorReadOnce.load(std::memory_order_relaxed) ? systemSeparatorOnce()
                                                                      : fnDecimalSeparator();
    }
    const auto handler = table.constFind(calc);
    if (error.isEmpty() && handler == table.constEnd())
        error = QStringLiteral("unknown calc %1").arg(fnQuoted(calc));
    if (error.isEmpty()) {
        a.reply = (*handler)(request, separator);
        error = a.reply.error;
        if (!a.reply.text.isEmpty())
            a.id = request.value(QLatin1String("id"));
        else
            a.reply.body = answer(request, a.reply.body);
    }
    if (!error.isEmpty()) {
        a.reply.text.clear();
        a.reply.body = failure(request, lineNumber, error);
    }
    return a;
}

} // namespace

QJsonObject fnAnswerLine(const RequestTable &table, const QByteArray &line, qint64 lineNumber)
{
    const LineAnswer a = answerLine(table, line, lineNumber);
    if (a.reply.text.isEmpty())
        return a.reply.body;
    QJsonObject object = a.reply.object();
    if (!a.id.isUndefined())
        object.insert(QStringLiteral("id"), a.id);
    return object;
}

bool fnWriteAnswerLine(const RequestTable &table, const QByteArray &line, qint64 lineNumber,
                       QByteArray &out)
{
    const LineAnswer a = answerLine(table, line, lineNumber);
    const Reply &r = a.reply;
    if (r.text.isEmpty()) {
        out += QJsonDocument(r.body).toJson(QJsonDocument::Compact);
        out += '\n';
        return r.body.contains(QLatin1String("error"));
    }
    out += '{';
    if (a.id.isUndefined()) {
        out += r.text;
    } else {
        out += QByteArrayView(r.text).first(r.idAt);
        out += r.idAt == 0 ? QByteArrayView("\"id\":") : QByteArrayView(",\"id\":");
        appendIdJson(out, a.id);
        if (r.idAt == 0)
            out += ',';
        out += QByteArrayView(r.text).sliced(r.idAt);
    }
    out += "}\n";
    return false;
}

QJsonObject Reply::object() const
{
    return text.isEmpty() ? body : QJsonDocument::fromJson('{' + text + '}').object();
}

void fnSetDirectAnswers(bool on)
{
    directAnswers.store(on, std::memory_order_relaxed);
}

bool fnDirectAnswers()
{
    return directAnswers.load(std::memory_order_relaxed);
}

void fnReadDecimalSeparatorOnce()
{
    separatorReadOnce.store(true, std::memory_order_relaxed);
}

bool fnAppendPlainString(QByteArray &out, const QString &text)
{
    bool ascii = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == u'"' || u == u'\\' || QChar::isSurrogate(u))
            return false;
        ascii = ascii && u < 0x80;
    }
    out += '"';
    if (ascii) {
        const qsizetype at = out.size();
        out.resize(at + text.size());
        char *p = out.data() + at;
        for (const QChar c : text)
            *p++ = char(c.unicode());
    } else {
        out += text.toUtf8();
    }
    out += '"';
    return true;
}

FixedMembers::FixedMembers(const QStringList &names)
{
    for (const QString &name : names)
        m_empty.insert(name, QString());
    for (auto it = m_empty.constBegin(); it != m_empty.constEnd(); ++it) {
        m_valueOfMember.push_back(names.indexOf(it.key()));
        // The names are ours and plain; Qt writes the prefix of the member.
        const QByteArray one =
                QJsonDocument(QJsonObject {{it.key(), 0}}).toJson(QJsonDocument::Compact);
        m_prefixes.push_back(one.sliced(1, one.size() - 3));
        m_prefixBytes += m_prefixes.back().size() + (m_prefixes.size() > 1 ? 1 : 0);
    }
}

QJsonObject FixedMembers::with(const QString *values) const
{
    QJsonObject object = m_empty;
    auto index = m_valueOfMember.cbegin();
    for (auto it = object.begin(); it != object.end(); ++it, ++index)
        it.value() = values[*index];
    return object;
}

bool FixedMembers::write(QByteArray &out, const QString *values) const
{
    // Most texts are ASCII: room for all of them is made at once and filled in place. A text
    // with other characters is written by fnAppendPlainString instead.
    const qsizetype at = out.size();
    qsizetype need = 2 + m_prefixBytes;
    for (std::size_t i = 0; i < m_prefixes.size(); ++i)
        need += values[m_valueOfMember[i]].size() + 2;
    out.resize(at + need);
    char *p = out.data() + at;
    *p++ = '{';
    for (std::size_t i = 0; i < m_prefixes.size(); ++i) {
        if (i > 0)
            *p++ = ',';
        std::memcpy(p, m_prefixes[i].constData(), std::size_t(m_prefixes[i].size()));
        p += m_prefixes[i].size();
        *p++ = '"';
        for (const QChar c : values[m_valueOfMember[i]]) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u >= 0x80 || u == u'"' || u == u'\\')
                return u >= 0x80 && writeSlowly(out, at, values);
            *p++ = char(u);
        }
        *p++ = '"';
    }
    *p = '}';
    return true;
}

bool FixedMembers::writeSlowly(QByteArray &out, qsizetype at, const QString *values) const
{
    out.truncate(at);
    out += '{';
    for (std::size_t i = 0; i < m_prefixes.size(); ++i) {
        if (i > 0)
            out += ',';
        out += m_prefixes[i];
        if (!fnAppendPlainString(out, values[m_valueOfMember[i]]))
            return false;
    }
    out += '}';
    return true;
}
