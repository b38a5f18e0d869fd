#pragma once

#include "core/channels/ChannelTable.h"
#include "core/playback/Pid.h"

#include <QString>
#include <QStringList>

// The receiver's programme-map reply (cgi-bin/getPMT): "result=+okPMT(0064)", "PCR_PID=00a1", then
// one piece per elementary stream from "stream_type=" on, whose characters 19-22 are its PID and
// which may name a language (">eng<") and conditional-access systems. "result=ERROR" while the
// receiver has none. PIDs are four hexadecimal characters; "0000" is none.

// The PIDs of the service playing.
struct StreamPids
{
    Pid pmt;               // Label4
    Pid video;             // Label2
    Pid audio;             // Label3, the soundtrack chosen
    Pid pcr;               // Label6
    Pid teletext;          // Label5, teletext or private data
    QString audioLanguage; // Label8, of the soundtrack chosen
    QList<Pid> allAudio;   // Text4: every soundtrack, in the map's order
    QString caSystems;     // Text7: system IDs, each followed by ":"

    bool operator==(const StreamPids&) const = default;
};

// True when characters 8-12 read "ERROR": no map yet.
bool isMapError(const QString& reply);
Pid pmtPidOf(const QString& reply); // characters 15-18
Pid pcrPidOf(const QString& reply); // the four characters after "PCR_PID="

// Picks video, soundtrack (by the preferred languages, the first one winning outright), teletext
// and the conditional-access systems from the reply (MultiPids). The channel's row, when there
// is one, gets the CA list, and each of its non-empty PID cells overrides what was parsed.
void choosePids(const QString& reply, const QStringList& languages, ChannelRow* row, StreamPids& pids);
