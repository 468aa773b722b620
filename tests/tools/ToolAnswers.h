#pragma once
// Runs the built wendrel-calc on request lines and reads its answers, for the tool's tests.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>

namespace ToolAnswers {

// The answers, one object per output line, to `input` fed on standard input. A tool that
// does not start or does not end within 30 s gives no answers and leaves `exitCode` as the
// caller set it, so that no check can read a hung tool as finished.
inline QList<QJsonObject> fnRun(const QByteArray &input, int &exitCode)
{
    QProcess tool;
    tool.start(QStringLiteral(WENDREL_CALC), {});
    if (!tool.waitForStarted())
        return {};
    tool.write(input);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(30000)) {
        tool.kill();
        tool.waitForFinished();
        return {};
    }
    exitCode = tool.exitCode();
    QList<QJsonObject> answers;
    const QList<QByteArray> lines = tool.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.isEmpty())
            answers << QJsonDocument::fromJson(line).object();
    }
    return answers;
}

} // namespace ToolAnswers
