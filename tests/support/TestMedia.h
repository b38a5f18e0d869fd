#pragma once

#include "ChildProcess.h"

#include <QString>

// Makes a short MPEG transport stream with a picture and a sound track, as the receiver sends.
inline bool makeTestStream(const QString& path, int seconds = 2)
{
    const QString length = QString::number(seconds);
    ChildProcess ffmpeg(QStringLiteral("ffmpeg"),
                        {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("testsrc=duration=%1:size=320x240:rate=25").arg(length),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("sine=frequency=440:duration=%1").arg(length), QStringLiteral("-c:v"),
                         QStringLiteral("mpeg2video"), QStringLiteral("-c:a"), QStringLiteral("mp2"),
                         QStringLiteral("-f"), QStringLiteral("mpegts"), path},
                        ChildProcess::Nothing);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}
