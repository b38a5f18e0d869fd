#pragma once

#include "ChildProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// What ffprobe finds in a file or at an address: the container's format and one line per stream,
// "<type> <codec> <id>" (the id is the PID in a transport stream), in order.
struct Probe
{
    bool readable = false;
    QString format;
    QStringList streams;
};

inline Probe ffprobe(const QString& input, int timeoutMs = 30000)
{
    ChildProcess run(QStringLiteral("ffprobe"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                      QStringLiteral("stream=codec_type,codec_name,id:format=format_name"),
                      QStringLiteral("-of"), QStringLiteral("json"), input},
                     ChildProcess::Out);
    Probe probe;
    if (!run.waitForFinished(timeoutMs) || run.exitCode() != 0)
        return probe;
    const QJsonObject found = QJsonDocument::fromJson(run.out()).object();
    probe.readable = true;
    probe.format = found[QStringLiteral("format")][QStringLiteral("format_name")].toString();
    for (const QJsonValue stream : found[QStringLiteral("streams")].toArray())
        probe.streams << QStringLiteral("%1 %2 %3")
                             .arg(stream[QStringLiteral("codec_type")].toString(),
                                  stream[QStringLiteral("codec_name")].toString(),
                                  stream[QStringLiteral("id")].toString());
    return probe;
}
