#pragma once

#include "core/box/Reachability.h"
#include "core/channels/ChannelKey.h"
#include "core/playback/ProgrammeMap.h"

// Where the chain of playing an item stands.
enum class Phase
{
    Idle,             // nothing played yet
    CheckingReceiver, // pinging it
    Zapping,          // a running output's file is named, then the receiver switched
    WaitingForMap,    // polling the programme map
    StartingPlayer,   // the player started, its picture not shown yet
    Playing,
    Failed, // the receiver did not answer the check; what played before goes on
};

// Everything the window shows of the playback, as one value.
struct PlaybackView
{
    Phase phase = Phase::Idle;
    std::optional<Reachability> network; // of the last check or request; none before the first

    QString coverText; // Label9
    bool coverShown = false;
    bool pictureShown = false;

    int polls = 0;            // the programme-map poll counter: 1 to 4, 0 when cleared
    bool mapReceived = false; // the map has come for this zap
    QString name;             // nicertext: the name of what plays, once it plays
    StreamPids pids;          // shown once the player starts
    QString title;            // the window's caption
    QString guideText;        // the guide panel
    QString description;      // of the running programme

    ChannelKey playing; // the tree node playing
    TreeImage playingImage = TreeImage::None;
    bool soundOnly = false;
    int playerStarts = 0; // counts the player's starts; each is a new stream
    bool playsFile = false;
    bool streamEntriesEnabled = false; // Stream Data, Snapshot, Save Playlist, Open with MPC
    bool wallpaperAvailable = true;

    bool operator==(const PlaybackView&) const = default;
};
