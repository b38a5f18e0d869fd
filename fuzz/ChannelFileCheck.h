#pragma once

#include "core/channels/ChannelTable.h"

// The extension lists the settings start with.
inline const QString kFuzzAudio = QStringLiteral("mp3;wav");
inline const QString kFuzzVideo = QStringLiteral("ts");

inline const ChannelFile::Pictures& fuzzPictures()
{
    static const ChannelFile::Pictures pictures(kFuzzAudio, kFuzzVideo);
    return pictures;
}

// channels.txt as the window saves it after loading it, with nothing changed in between.
inline QByteArray savedAfterLoading(const QByteArray& file)
{
    return ChannelTable(file, fuzzPictures()).toBytes();
}
