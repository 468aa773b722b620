// wendrel-calc: the calculators of Wendrel for scripts and batch use. Reads JSON Lines on
// standard input and answers each line with one JSON line on standard output. Every request
// may carry "id" (echoed back) and "separator" ("," or "."; default the system's). A bad
// line is answered with {"error": "..."} and the tool goes on; the exit status is 1 when any
// line failed.

#include "Requests.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    RequestTable table;
    registerAllRequests(table);

#ifdef _WIN32
    // Bytes as they come: text mode would turn "\n" into "\r\n" and split LF-only lines.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly))
        return 2;

    bool anyFailed = false;
    qint64 lineNumber = 0;
    while (!in.atEnd()) {
        QByteArray line = in.readLine();
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;

        const QJsonObject reply = fnAnswerLine(table, line, lineNumber);
        anyFailed = anyFailed || reply.contains(QLatin1String("error"));
        out.write(QJsonDocument(reply).toJson(QJsonDocument::Compact));
        out.write("\n");
        out.flush();
    }
    return anyFailed ? 1 : 0;
}
