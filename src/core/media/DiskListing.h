#pragma once

#include "core/channels/ChannelKey.h"

#include <QByteArray>
#include <optional>
#include <vector>

// The receiver's listing of a folder on its disk (cgi-bin/ls): "<object " entries with the
// attributes name="...", type="directory" / "link" / anything else for a file, and dest="..." for
// a link. Folders and the media files among the files become tree nodes under the folder's node.

struct DiskEntry
{
    ChannelKey key;
    QString text;
    TreeImage image;
};

struct MediaFilter
{
    QString audioExtensions;
    QString videoExtensions;
    bool mediaOnly = true; // leave out files that are neither audio nor video
};

// The entries of a listing of path (listfolder). Keys number on from number (the folder node's
// own): folders "F" and their path, links without "." in their name "F" and their target, files
// "X" and a file reference with their path. "." and ".." are left out.
std::vector<DiskEntry> diskEntries(const QByteArray& listing, const QString& path, int number,
                                   const MediaFilter& filter);

// A file of the disk as a tree node showing text, its picture by the kind its name tells (video,
// audio, other); none when the filter leaves it out.
std::optional<DiskEntry> fileNode(int number, const QString& payload, const QString& name,
                                  const QString& text, const MediaFilter& filter);

// The folder a node of the receiver's disk stands for: its path, or for the root node the
// settings' root folder, with "/" put in front when it lacks one.
QString diskFolderOf(const ChannelKey& key, const QString& boxRoot);
