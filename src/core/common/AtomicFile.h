#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's content as a whole or not at all: the new content goes to a temporary file
// beside it, every write and the flush are checked (a full disk included), and only then is the
// temporary file renamed over the old one. On any failure the old file stays as it was.
struct FileWrite
{
    enum class Access
    {
        KeepMode,  // an existing file keeps its permissions, a new one gets the usual ones
        OwnerOnly, // readable and writable by the owner alone, whatever the file had before
    };

    QString path;
    QByteArray content;
    Access access = Access::KeepMode;
};

// True when the file now holds the content; otherwise *error says why, in words for the user.
bool writeFileAtomically(const FileWrite& write, QString* error = nullptr);
