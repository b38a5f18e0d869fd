#pragma once

#include "core/channels/ChannelTable.h"

#include <QString>
#include <QStringList>

// The receiver's programme-map reply (cgi-bin/getPMT): "result=+okPMT(0064)", "PCR_PID=00a1", then
// one piece per elementary stream from "stream_type=" on, whose characters 19-22 are its PID and
// which may name a language (">eng<") and conditional-access systems. "result=ERROR" while the
// receiver has none. PIDs are four hexadecimal characters; "0000" is none.

// Stands for a reply when no map is needed (files, audio files, a recording that gives up).
inline const QString kSkipMap = QStringLiteral("00000000000000000000skip");

// The PIDs of the service playing.
struct StreamPids
{
    QString pmt = QStringLiteral("0000");      // Label4
    QString video = QStringLiteral("0000");    // Label2
    QString audio = QStringLiteral("0000");    // Label3, the soundtrack chosen
    QString pcr = QStringLiteral("0000");      // Label6
    QString teletext = QStringLiteral("0000"); // Label5, teletext or private data
    QString audioLanguage;                     // Label8, of the soundtrack chosen
    QString allAudio;                          // Text4: every audio PID, each followed by ":"
    QString caSystems;                         // Text7: system IDs, each followed by ":"
};

// True when characters 8-12 read "ERROR": no map yet.
bool isMapError(const QString& reply);
QString pmtPidOf(const QString& reply); // characters 15-18
QString pcrPidOf(const QString& reply); // the four characters after "PCR_PID=", or "0000"
// Four hexadecimal digits: the only PIDs that go into an address.
bool isPid(const QString& text);

// Picks video, soundtrack (by the preferred languages, the first one winning outright), teletext
// and the conditional-access systems from the reply (MultiPids). The channel's row, when there
// is one, gets the CA list, and each of its non-empty PID cells overrides what was parsed.
void choosePids(const QString& reply, const QStringList& languages, ChannelRow* row, StreamPids& pids);
