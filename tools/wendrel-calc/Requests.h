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

struct Reply
{
    QJsonObject body;
    QString error; // non-empty: the request failed

    static Reply fail(const QString &message) { return Reply {{}, message}; }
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

// The answer to one input line (numbered from 1 for error texts): the handler's answer with
// "id" echoed, or {"error": "line N: ..."}.
QJsonObject fnAnswerLine(const RequestTable &table, const QByteArray &line, qint64 lineNumber);

// Helpers for handlers. Each returns an error text, empty when the member is acceptable.
// `name` must be present and hold a string.
QString requireString(const QJsonObject &request, const QString &name, QString &out);
// `name` must be present and hold a number.
QString requireNumber(const QJsonObject &request, const QString &name, double &out);
// Every member of `object` must be a string; they are handed to `take(name, text)`, which
// returns an error text for a name it does not know.
QString takeStringMembers(const QJsonValue &object, const QString &what,
                          const std::function<QString(const QString &, const QString &)> &take);
