#pragma once

#include "core/channels/ChannelTable.h"
#include "core/playback/PlaybackSession.h"

// What the stream information dialog shows of the stream playing, and what it lets the user
// correct: the channel's PIDs and provider, stored into its row of the channel table, from which
// the next programme-map poll takes them.
struct StreamInfo
{
    // Information
    QString channelName;
    QString serviceId;     // the channel's service reference
    QString audioPids;     // every soundtrack's PID, ":"-separated
    QString encryption;    // the conditional-access systems by name, or the "None" text
    QString playerAddress; // with any password hidden
    // Editable: a PID the row has not fixed shows what the last poll found.
    QString videoPid;
    QString audioPid;
    QString pmtPid;
    QString pcrPid;
    QString teletextPid;
    QString provider;
    bool editable = true; // false for a file of the receiver's disk
};

StreamInfo streamInfoOf(const PlayItem& item, const StreamPids& pids, const ChannelRow* row,
                        const StreamAddress& playerAddress, const QString& noneText);

// Into the channel's row, exactly as typed.
void storeStreamInfo(const StreamInfo& info, ChannelRow& row);

// "1800:0604:" as "1800:Nagra, 0604:Irdeto": the known systems get their names (case-sensitive).
QString conditionalAccessNames(const QString& caSystems);
