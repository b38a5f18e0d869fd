#pragma once

#include "core/channels/ChannelKey.h"
#include "core/channels/ChannelTable.h"

#include <QByteArray>
#include <vector>

// The channel list file channels.txt: Windows-1252 lines ending in CR LF. "%%%" and a name starts
// a bouquet; "%%>" text "%%>" name a folder inside the current bouquet; any other line is a
// channel of ten ";"-separated fields: reference, name, provider, orbital position, PMT, video,
// audio, PCR and teletext PIDs, conditional-access systems.
//
// Bouquets, folders and channels share one running number in their keys: a group takes the next
// number and its first channel reuses it, so the first bouquet and its first channel are both
// 000001K (their payloads differ). Lines the download never writes are kept: a channel line with
// fewer fields is read with the rest empty, one with more keeps the extra fields; a folder line
// without its second "%%>" takes the text after the first; channels before any bouquet stand at
// the top level.

enum class NodeKind
{
    Bouquet,
    Folder,
    Channel
};

struct ChannelNode
{
    ChannelKey key;
    QString text;
    int parent = -1; // index of its group node, -1 at the top level
    NodeKind kind = NodeKind::Channel;
    TreeImage image = TreeImage::Group;
    bool bold = false; // separator entries
};

struct ChannelList
{
    std::vector<ChannelNode> nodes; // in the order of the file
    ChannelTable table;
    ChannelKey rootKey; // the receiver's "Dreambox" node that follows them
};

// The picture of a channel: none for a separator entry, Radio for radio services and audio files,
// else Tv; the scrambled kind when it has conditional-access systems.
TreeImage channelImage(const QString& reference, const QString& caSystems, const QString& audioExtensions,
                       const QString& videoExtensions);

ChannelList readChannelFile(const QByteArray& bytes, const QString& audioExtensions,
                            const QString& videoExtensions);

// The file again from the nodes made from it (key and text, in order) and the channel table.
struct SavedNode
{
    QString key;
    QString text;
};
QByteArray writeChannelFile(const std::vector<SavedNode>& nodes, const ChannelTable& table);
