#pragma once

#include <QByteArray>
#include <QString>

// A file that another program or the user puts down for this one to read (the channel-switch
// request, a language file, the settings file). It is read only when it is a regular file, is
// opened without waiting (a FIFO never holds the reader), and is read up to a ceiling, so that a
// link to a device, a directory or a huge file costs nothing and is ignored.
struct DroppedFile
{
    enum class Outcome
    {
        Read,
        Missing,
        NotAFile,   // a directory, a FIFO, a device, a socket
        TooLarge,   // larger than the ceiling
        Unreadable, // no permission, an I/O error
    };

    Outcome outcome = Outcome::Missing;
    QByteArray bytes; // the content, when read
    QString problem;  // why what stands there was not read, in words for the user

    bool wasRead() const { return outcome == Outcome::Read; }
    // Neither read nor missing.
    bool ignored() const { return outcome != Outcome::Read && outcome != Outcome::Missing; }
};

DroppedFile readDroppedFile(const QString& path, qsizetype maxBytes);

// One line on the terminal when the file was ignored: which, and why.
void reportIgnoredFile(const QString& path, const DroppedFile& file);
