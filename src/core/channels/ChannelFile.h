#pragma once

#include "ChannelTable.h"

#include <QByteArray>
#include <vector>

// The channel list file channels.txt as the tree shows it: "%%%" lines are bouquets, "%%>"
// lines folders in the current bouquet, other lines channels of ten ";"-separated fields.
//
// Bouquets, folders and channels share one running number, written as six digits before the
// node's type letter ("K") in its key: "000012K" and the name for a group, or the service
// reference for a channel. The first bouquet of a file and its first channel both get 000001K.
//
// Lines the download never writes are still kept: a channel line with fewer than ten fields
// is read with the rest empty, one with more keeps the extra fields; a folder line without its
// second "%%>" takes the text after the first; channels before any bouquet stand at the top.

enum class NodeKind
{
    Bouquet,
    Folder,
    Channel
};

struct ChannelNode
{
    QString key;
    QString text;
    int parent = -1; // index of the group node it belongs to, -1 at the top level
    NodeKind kind = NodeKind::Channel;
    int image = 2; // tree image number
    bool bold = false;
};

struct ChannelList
{
    std::vector<ChannelNode> nodes; // in the order of the file
    ChannelTable table;
    QString rootKey; // key of the receiver's "Dreambox" node that follows them
};

// Six digits of a running number and the type letter.
QString keyPrefix(int number, QChar type);

// Tree image of a channel: 0 for a separator entry, 4 radio or audio file, 3 otherwise; two
// more when it is scrambled (a conditional-access field).
int channelImage(const QString& reference, const QString& ca, const QString& s_audiolist,
                 const QString& s_videolist);

ChannelList readChannelFile(const QByteArray& bytes, const QString& s_audiolist, const QString& s_videolist);

// The file again from the nodes made from it (key and text, in order) and the channel table.
QByteArray writeChannelFile(const std::vector<std::pair<QString, QString>>& nodes, const ChannelTable& table);
