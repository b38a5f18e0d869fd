#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

// Per-channel data kept beside the tree: the name and nine sub-items, under the channel
// node's key. The channel list file carries it from one run to the next.
struct ChannelRow
{
    enum SubItem
    {
        Pmt = 1,
        VPid,
        APid,
        PPid,
        TPid,
        Provider,
        Satpos,
        Apids,
        Ca
    };

    QString text;                     // the channel's name
    std::array<QString, 10> subItems; // by SubItem; index 0 unused
    QStringList extraFields;          // fields past the tenth of an odd line, written back as read

    QString& operator[](SubItem i) { return subItems[i]; }
    const QString& operator[](SubItem i) const { return subItems[i]; }
};

using ChannelTable = QHash<QString, ChannelRow>; // the list ListView1, by node key
