#pragma once

#include "core/box/StreamAddress.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Handing the stream playing to other programs: a one-entry playlist any player opens, or the
// external player started on it.

// Section "playlist", keys "File1" (the address in its hand-off form: live TV and radio need no
// login on the receiver's stream ports, a file's FTP address does) and "Title1" (the channel's
// name), written into the file through the INI rules, so that an existing playlist keeps its
// other keys. The file is kept for its owner alone when the address holds a password. False when
// it could not be written.
bool writePlaylist(const QString& path, const StreamAddress& address, const QString& title,
                   QString* error = nullptr);

// Playlists that hand an address with a password to another program, which would otherwise
// carry it on its command line for every local user to read: each is readable by its owner
// alone, in a private folder that goes, with them, when this object does (when Orvane exits).
class PrivatePlaylists
{
public:
    // The new playlist's path; empty when it could not be written (*error then says why).
    QString write(const StreamAddress& address, const QString& title, QString* error = nullptr);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    int m_written = 0;
};

// Starting another program, detached, with its arguments as they are (no shell in between).
class ProcessLauncher
{
public:
    virtual ~ProcessLauncher() = default;
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};
