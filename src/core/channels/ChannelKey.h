#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

// What a node of the channel tree stands for, told by the letter of its key.
enum class NodeType : char
{
    Channel = 'K', // a bouquet, folder or channel of the channel list file
    Folder = 'F',  // the receiver's disk (its root node) or a folder on it
    File = 'X',    // a media file on the receiver's disk
};

// The key of a tree node: six digits of a running number, the type letter, then the payload
// (a group's name, a channel's service reference, or a path on the receiver's disk), as in
// "000012K1:0:1:83:437:1:c00000:0:0:0:".
struct ChannelKey
{
    int number = 0;
    NodeType type = NodeType::Channel;
    QString payload;

    static std::optional<ChannelKey> parse(const QString& key);
    QString toString() const;

    // The second colon-separated field of a reference is "64" for a separator entry.
    bool isMarker() const { return payload.section(u':', 1, 1) == QLatin1String("64"); }
    // Recordings and disk files have a path in their reference.
    bool hasPath() const { return payload.contains(u'/'); }

    bool operator==(const ChannelKey&) const = default;
};

inline size_t qHash(const ChannelKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.number, char(key.type), key.payload);
}

// The tree's pictures, by the numbers the channel list has always used.
enum class TreeImage
{
    None = 0,           // separator entries
    Group = 2,          // bouquets and folders of the channel list
    Tv = 3,             // also video files
    Radio = 4,          // also audio files
    TvScrambled = 5,    // Tv with conditional access
    RadioScrambled = 6, // Radio with conditional access
    DiskFolder = 7,
    OtherFile = 8,
    Receiver = 9, // the "Dreambox" root node of the receiver's disk
    DiskLink = 10,
};

inline bool isRadioImage(TreeImage image)
{
    return image == TreeImage::Radio || image == TreeImage::RadioScrambled;
}
