#pragma once

#include "core/box/BoxApi.h"
#include "core/channels/ChannelKey.h"
#include "core/channels/ChannelTable.h"
#include "core/epg/GuideFetcher.h"
#include "core/playback/ProgrammeMap.h"
#include "core/settings/Settings.h"
#include "core/shell/StatusTexts.h"

#include <QObject>
#include <QTimer>

class Clock;
class OutputController;
class Player;

// A node of the channel tree to play: a channel, a recording or a file of the receiver's disk.
struct PlayItem
{
    ChannelKey key;
    QString name;                    // the node's text
    TreeImage image = TreeImage::Tv; // radio pictures play sound only
};

// Playing what the user picked, as one chain: the receiver is pinged twice; a running output's
// temporary file is given its name first; the receiver is switched to the channel (zapTo); its
// programme map is polled every second until it is ready (files and audio files need none, a
// recording gives up after four failed polls); the player starts on the address built from the
// map and shows the picture after the Cone Fix delay; then the guide of the running programme is
// fetched once. A newer action (another channel, an output started or stopped) supersedes the
// chain: what it still had out is dropped. The window shows what the session reports.
class PlaybackSession : public QObject
{
    Q_OBJECT
public:
    PlaybackSession(BoxTransport& transport, Settings& settings, ChannelTable& channels, Player& player,
                    OutputController& output, const Clock& clock, const StatusTexts& texts,
                    QObject* parent = nullptr);

    // The zap. The previous chain, if any, is dropped.
    void play(const PlayItem& item);
    // Starts the player again from the programme map, without a zap (output, wallpaper, play after
    // a stop), with this text on the cover.
    void restartFromMap(const QString& coverText);
    // Everything stops: timers, requests, the picture delay.
    void stopAll();

    // The timers' ticks (Timer1, the waits for an output file): tests call them directly.
    void mapPollTick();
    void outputWaitTick();

    // Wallpaper Mode: the player restarts with or without it. Where the player cannot draw on the
    // desktop, the option is still passed and the cover says that the mode is not available.
    void setWallpaperMode(bool on);
    static QString wallpaperUnavailable()
    {
        return QStringLiteral(
            "Wallpaper Mode is not available on this system: the picture stays in the window.");
    }
    void setAspectOption(const QString& option) { m_aspect = option; }

    bool hasItem() const { return m_hasItem; }
    const PlayItem& item() const { return m_item; }
    QString shownName() const { return m_shownName; }
    const StreamPids& pids() const { return m_pids; }
    QString playerAddress() const { return m_playerAddress; } // vlcstring
    QString mapReply() const { return m_mapReply; }           // Text3
    bool mapPolling() const { return m_mapPoll.isActive(); }
    GuideFetcher& guide() { return m_guide; }
    bool soundOnly() const { return !m_video; }

Q_SIGNALS:
    void networkChecked(bool reachable, const QString& problem);
    void coverTextChanged(const QString& text);
    void coverShown(bool shown);
    void pictureShown(bool shown);
    void pollCounted(int polls); // 1 to 4, then round again
    void mapReceived();
    void statusCleared();
    void nameShown(const QString& name);
    // "0000" comes as an empty text: that field is left as it is.
    void pidsShown(const QString& pmt, const QString& video, const QString& audio, const QString& pcr);
    void streamEntriesEnabled(bool enabled);
    void wallpaperAvailable(bool available);
    void titleChanged(const QString& title);
    void guideReset(const QString& text);
    void nodeSelected(const QString& key);
    void nodeImageChanged(const QString& key, TreeImage image);
    void mediaHidden();
    void playerStarted(bool isFile);

private:
    void reached(const QString& pingStatus);
    void switchToItem();
    void armMapPoll();
    void mapReplied(const BoxReply& reply);
    void mapArrived(const QString& map);
    void startFromMap(const QString& map);
    void startPlayer();
    void showPicture();
    bool isAudioFile() const;
    bool outputHidesPicture() const;

    Settings& m_settings;
    ChannelTable& m_channels;
    Player& m_player;
    OutputController& m_output;
    const Clock& m_clock;
    const StatusTexts& m_texts;
    BoxApi m_requests; // the chain's requests

    PlayItem m_pending; // the item of a zap that is still pinging
    PlayItem m_item;    // the item played
    bool m_hasItem = false;
    QString m_shownName; // nicertext
    StreamPids m_pids;
    QString m_mapReply;
    QString m_playerAddress;
    int m_polls = 0; // failed polls in a row, 0 to 3 (the status bar's counter)
    bool m_video = true;
    bool m_wallpaper = false;
    QString m_aspect;
    bool m_networkProblem = false;
    int m_moveAttempts = 0;

    QTimer m_mapPoll;     // Timer1
    QTimer m_showPicture; // the Cone Fix delay
    QTimer m_outputWait;  // the waits for a running output's file before a zap: 1, 2, 3 s
    GuideFetcher m_guide;
};
