#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

// Turns the PIDs of a programme map into the player's address and options: live TV from the
// receiver's TV stream port, radio from its audio port, recordings and files over FTP; with the
// stream output of the active preset while an output runs.

struct PlayerStartInput
{
    // PIDs, four hexadecimal characters each; apids is every audio PID followed by ",".
    QString pmt, vpid, apids, tpid, pcr;

    QString login;   // "http://user:pass@address:port/"
    QString s_port;  // live TV stream port
    QString s_port2; // radio stream port
    QString s_port3; // web interface port
    QString s_user;
    QString s_pass;
    QString s_vshow;        // active output string, may hold "##zoFname:ext##"
    QString s_vpath;        // output folder
    QString Text1;          // tree key of what plays
    QString Text4;          // every audio PID, each followed by ":"
    QString Label3;         // the audio PID chosen
    QString Text8;          // channel name
    bool video = true;      // avindicator: 1 video, 0 sound only
    bool wallpaper = false; // Wallpaper Mode checked
    bool autoSoundtrack = true;
    bool outputRunning = false;
    QString aspectOption; // the Force Aspect Ratio choice, empty for none
    QTime now;
};

struct PlayerStart
{
    QString vlcstring; // the player's address
    QStringList options;
    QString outputFile; // final name of the output file
};

PlayerStart buildPlayerStart(const PlayerStartInput& in);

// Percent-escapes what may not stand in an address (blanks, controls, non-ASCII bytes and
// "\"#%<>?[\\]^`{|}"), keeping ":", "/" and "@".
QString EscapeUrl(const QString& text);

// The name as shown: whole below 47 characters, else its first 42 and " ...".
QString nicerText(const QString& name);

// A channel name made fit to be a file name in the output folder: no path separators and none of
// the characters file systems refuse.
QString fileNameOf(const QString& name);
