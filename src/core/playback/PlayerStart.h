#pragma once

#include "core/box/ReceiverAddress.h"
#include "core/channels/ChannelKey.h"
#include "core/common/FileName.h"
#include "core/playback/ProgrammeMap.h"

#include <QTime>

// The player's address and options for what is to play (StartPlayer): live TV from the
// receiver's TV stream port, radio from its radio port, recordings and files over FTP; with the
// stream output of the active preset while an output runs.

struct PlayerStartInput
{
    StreamPids pids;
    ChannelKey key; // what plays
    QString name;   // the channel's name
    ReceiverAddress address;
    QString outputString; // of the active preset; may hold "##zoFname:<ext>##"
    QString outputFolder;
    bool video = true;      // false: sound only
    bool wallpaper = false; // Wallpaper Mode
    bool autoSoundtrack = true;
    QStringList languages; // the preferred soundtrack languages, in order
    bool outputRunning = false;
    QString aspectOption; // of Force Aspect Ratio, empty for none
    QTime now;
};

struct PlayerStart
{
    StreamAddress address; // vlcstring
    QStringList options;
    QString outputFile;     // where the output file goes when the output stops
    bool playsFile = false; // a file of the receiver's disk: it has a length to seek in
    // Where not empty, the soundtrack is chosen by these languages among the stream's own once the
    // player has found them (the options chose none).
    QStringList soundtrackLanguages;
    // A stream the receiver tunes for this player alone: one that sends nothing means that no
    // tuner was free for it.
    bool fromTuner = false;
};

// The Enigma1 receiver's player start (see above).
PlayerStart buildPlayerStart(const PlayerStartInput& in);

// What every player start has: the stream output of a running output (else the Wallpaper Mode
// option) first, the dump's file and the aspect option last, and the output file's name.
struct OutputOptions
{
    QString first;
    QStringList last;
    QString outputFile;
};
OutputOptions outputOptions(const PlayerStartInput& in);

// The temporary file a running output writes into.
QString temporaryOutputPath(const QString& outputFolder);

// The name as shown: whole below 47 characters, else its first 42 and " ...".
QString shownName(const QString& name);

// True when the output string makes the player write into the temporary output file (a
// "##zoFname:...##" placeholder, or a dump).
bool writesTemporaryFile(const QString& outputString);

// Room left in a recording's file name for the " (2)" that keeps it from another one's name.
constexpr qsizetype FreeNameRoomBytes = 8;

// PIDs the TV port can take in one address (the receiver's limit).
constexpr int MaxStreamPids = 64;
