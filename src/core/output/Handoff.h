#pragma once

#include "core/box/StreamAddress.h"

#include <QStringList>

// Handing the stream playing to other programs: a one-entry playlist any player opens, or the
// external player started on it.

// Section "playlist", keys "File1" (the address in its hand-off form: live TV and radio need no
// login on the receiver's stream ports, a file's FTP address does) and "Title1" (the channel's
// name), written into the file through the INI rules, so that an existing playlist keeps its
// other keys. The file is kept for its owner alone when the address holds a password. False when
// it could not be written.
bool writePlaylist(const QString& path, const StreamAddress& address, const QString& title,
                   QString* error = nullptr);

// Starting another program, detached, with its arguments as they are (no shell in between).
class ProcessLauncher
{
public:
    virtual ~ProcessLauncher() = default;
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};
