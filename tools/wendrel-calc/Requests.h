#pragma once
// wendrel-calc: one JSON request per input line, one JSON answer per output line.
//
// Each request names its kind in "calc"; the kinds are registered by the Register functions
// below, one per area. A handler returns the answer's members, or an error text that the tool
// answers as {"error": "..."} (with the line number added) before it goes on.

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <vector>

struct Reply
{
    QJsonObject body;
    QString error; // non-empty: the request failed
    // When not empty, the answer's members written out as compact JSON text, without the
    // braces and in the order QJsonDocument writes them; used in place of `body`. The request's
    // "id" goes in at byte `idAt` (just after the last member whose name sorts before "id").
    QByteArray text;
    qsizetype idAt = 0;

    Reply() = default;
    Reply(QJsonObject b, QString e)
        : body(std::move(b))
        , error(std::move(e))
    { }
    static Reply fail(const QString &message) { return Reply {{}, message}; }
    // The answer's members as an object, whichever form they came in (without "id").
    QJsonObject object() const;
};

// The request, and the decimal separator it asks for (or the system's).
using RequestHandler = std::function<Reply(const QJsonObject &request, QChar separator)>;
using RequestTable = QHash<QString, RequestHandler>;

void registerNumberRequests(RequestTable &table);
void registerTransformerRequests(RequestTable &table);
void registerCoilRequests(RequestTable &table);
void registerTextRequests(RequestTable &table);
// wire, transformer-design, coil-design: design answers beyond the pages.
void registerDesignRequests(RequestTable &table);
// All of the above.
void registerAllRequests(RequestTable &table);

// The page behind a "transformer" request, for the design requests: checks the request as
// that request does and returns its error text, or calculates the page into `model` with its
// status text number and returns an empty text.
struct TransModel;
QString fnTransformerPage(const QJsonObject &request, QChar separator, TransModel &model,
                          int &status);
// The page behind a "coil" request: checks the request as that request does and returns its
// error text, or puts its coil type, direction and field texts into `model` (not calculated)
// and returns an empty text.
struct CoilModel;
QString fnCoilPage(const QJsonObject &request, QChar separator, CoilModel &model);

// The answer to one input line (numbered from 1 for error texts): the handler's answer with
// "id" echoed, or {"error": "line N: ..."}. A line holding a NUL byte or bytes that are not
// UTF-8 is answered with an error before it is read as JSON.
QJsonObject fnAnswerLine(const RequestTable &table, const QByteArray &line, qint64 lineNumber);

// The same answer written as one line of compact JSON and a newline, appended to `out`, byte
// for byte what QJsonDocument writes for fnAnswerLine's object; returns whether the answer is
// an error. The frequent answers are written directly, without building a QJsonObject.
bool fnWriteAnswerLine(const RequestTable &table, const QByteArray &line, qint64 lineNumber,
                       QByteArray &out);

// Whether handlers may answer as text (Reply::text); on by default. Switched off, every answer
// is built as a QJsonObject, the reference that the direct text is compared with.
void fnSetDirectAnswers(bool on);
bool fnDirectAnswers();

// From now on, requests without "separator" use the system's separator as it was when the
// first of them came, read once by whichever thread answers it, instead of asking the system
// at each request. For a run of the tool, where the system's setting cannot change; a run that
// gives every separator never asks the system at all.
void fnReadDecimalSeparatorOnce();

// Appends `text` as a JSON string (quotes included) when it needs no escaping at all: every
// character at U+0020 or above, no '"', no '\\', no surrogate. Returns false, and leaves `out`
// in an unspecified state past its old end, when the text would need escaping.
bool fnAppendPlainString(QByteArray &out, const QString &text);

// The longest request line, in bytes without its newline. A longer line is not read at all.
constexpr qsizetype MaxRequestLineBytes = 1024 * 1024;
// The answer to a line longer than that.
QJsonObject fnAnswerTooLongLine(qint64 lineNumber);

// A text from the request, quoted for an error text, cut to a short beginning when it is long.
QString fnQuoted(const QString &text);

// Helpers for handlers. Each returns an error text, empty when the member is acceptable.
// `name` must be present and hold a string.
QString requireString(const QJsonObject &request, const QString &name, QString &out);
// `name` must be present and hold a number.
QString requireNumber(const QJsonObject &request, const QString &name, double &out);
// Every member of `object` must be a string; they are handed to `take(name, text)`, which
// returns an error text for a name it does not know.
QString takeStringMembers(const QJsonValue &object, const QString &what,
                          const std::function<QString(const QString &, const QString &)> &take);

// An answer object whose members always have the same names and string values (the fields
// of a page, the cells of its table). It is built once with every name; each answer copies
// it and sets the values in place, which costs far less than inserting member by member.
class FixedMembers
{
public:
    explicit FixedMembers(const QStringList &names);
    // The object with values[i] as the member named names[i].
    QJsonObject with(const QString *values) const;
    // The same object appended to `out` as compact JSON text; false when a value is not plain
    // (fnAppendPlainString).
    bool write(QByteArray &out, const QString *values) const;

private:
    QJsonObject m_empty;
    std::vector<qsizetype> m_valueOfMember; // the members in the object's order -> values index
    std::vector<QByteArray> m_prefixes; // per member in the object's order: `"name":`
    qsizetype m_prefixBytes = 0; // all prefixes and the commas between members

    bool writeSlowly(QByteArray &out, qsizetype at, const QString *values) const;
};
