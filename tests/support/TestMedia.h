#pragma once

#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Makes a short clip with a picture, two soundtracks (440 Hz and 880 Hz) and a subtitle track,
// for the player's own tests.
inline bool makeTestClip(const QString& path, int seconds = 2)
{
    const QString length = QString::number(seconds);
    const QString subtitles = QFileInfo(path).dir().filePath(QStringLiteral("subtitles.srt"));
    QFile srt(subtitles);
    if (!srt.open(QIODevice::WriteOnly) || srt.write("1\n00:00:00,000 --> 01:00:00,000\nHello\n") < 0)
        return false;
    srt.close();
    const auto tone = [&length](int hertz) {
        return QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("sine=frequency=%1:duration=%2").arg(hertz).arg(length)};
    };
    QStringList arguments{QStringLiteral("-loglevel"),
                          QStringLiteral("error"),
                          QStringLiteral("-y"),
                          QStringLiteral("-f"),
                          QStringLiteral("lavfi"),
                          QStringLiteral("-i"),
                          QStringLiteral("testsrc=duration=%1:size=320x240:rate=25").arg(length)};
    arguments << tone(440) << tone(880) << QStringLiteral("-i") << subtitles;
    for (const char* input : {"0", "1", "2", "3"})
        arguments << QStringLiteral("-map") << QLatin1String(input);
    arguments << QStringLiteral("-c:v") << QStringLiteral("mpeg2video") << QStringLiteral("-c:a")
              << QStringLiteral("mp2") << QStringLiteral("-c:s") << QStringLiteral("srt") << path;
    ChildProcess ffmpeg(QStringLiteral("ffmpeg"), arguments, ChildProcess::Nothing);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}
