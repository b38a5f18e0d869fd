#pragma once

#include "channels/ChannelTable.h"

#include <QString>

// The receiver's programme-map reply (cgi-bin/getPMT): "result=+okPMT(0064)", "PCR_PID=00a1",
// then one piece per elementary stream from "stream_type=" on, whose characters 19-22 are its
// PID and which may name a language (">eng<") and conditional-access systems. "result=ERROR"
// while the receiver has no map. PIDs are four hexadecimal characters; "0000" is none.

// Stands for a reply when no map is needed (files, audio files, a recording that gives up).
inline const QString kSkipText = QStringLiteral("00000000000000000000skip");

// True when characters 8-12 of the reply read "ERROR".
bool isMapError(const QString& reply);
// Characters 15-18: the PMT PID.
QString pmtPidOf(const QString& reply);
// The four characters after the first "PCR_PID=", or "0000".
QString pcrPidOf(const QString& reply);

// The PIDs of the service playing, as the window keeps them.
struct ProgrammeMap
{
    QString Label4 = QStringLiteral("0000"); // PMT PID
    QString Label2 = QStringLiteral("0000"); // video PID
    QString Label3 = QStringLiteral("0000"); // audio PID chosen
    QString Label6 = QStringLiteral("0000"); // PCR PID
    QString Label5 = QStringLiteral("0000"); // teletext / private data PID
    QString Label8;                          // language of the chosen audio stream
    QString Text4;                           // every audio PID, each followed by ":"
    QString Text7;                           // conditional-access system IDs, each followed by ":"
};

// Picks video, audio (by the preferred languages of Text6, "eng/dos/qaa"), teletext and the
// conditional-access systems from the reply Text3. The channel's row, when there is one, gets
// the CA list, and each of its non-empty PID cells overrides what was parsed.
void MultiPids(const QString& Text3, const QString& Text6, ChannelRow* row, ProgrammeMap& map);
