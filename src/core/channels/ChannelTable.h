#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What the program knows of a channel beyond the tree (ListView1): its name and
// the cells that the channel list file carries from one run to the next. Cells left empty are
// learnt from the programme map; a cell the user filled in overrides what the map says.
struct ChannelRow
{
    QString name;
    QString pmtPid;
    QString videoPid;
    QString audioPid;
    QString pcrPid;
    QString teletextPid;
    QString provider;
    QString orbitalPosition;
    QString caSystems;       // conditional-access system IDs, each followed by ":"; empty when free
    QStringList extraFields; // fields past the tenth of a hand-made line, written back as read
};

using ChannelTable = QHash<QString, ChannelRow>; // by node key
