#pragma once

#include "core/channels/ChannelFile.h"

// The extension lists the settings start with.
inline const QString kFuzzAudio = QStringLiteral("mp3;wav");
inline const QString kFuzzVideo = QStringLiteral("ts");

// channels.txt as the window saves it after loading it, with nothing changed in between.
inline QByteArray savedAfterLoading(const QByteArray& file)
{
    const ChannelList list = readChannelFile(file, kFuzzAudio, kFuzzVideo);
    std::vector<SavedNode> nodes;
    nodes.reserve(list.nodes.size());
    for (const ChannelNode& node : list.nodes)
        nodes.push_back({node.key.toString(), node.text});
    return writeChannelFile(nodes, list.table);
}
