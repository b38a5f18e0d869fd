#pragma once

#include "core/box/BoxApi.h"
#include "core/channels/ChannelKey.h"
#include "core/channels/ChannelTable.h"
#include "core/epg/GuideFetcher.h"
#include "core/playback/PlaybackView.h"
#include "core/playback/Soundtrack.h"
#include "core/settings/SettingsModel.h"
#include "core/texts/StatusTexts.h"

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
// temporary file is given its name first; the receiver is switched to the item (when its family
// zaps to it); where the family needs it, the programme map is polled every second until it is
// ready (files and audio files need none, a recording gives up after four failed polls); the
// player starts on the family's address and shows the picture after the Cone Fix delay; then the
// guide of the running programme is fetched once. Where the family polls no map, the receiver is
// asked once what it shows (its PIDs), the soundtrack is chosen by language among the stream's
// own once the player has found them, and a stream the receiver sends nothing of says on the
// cover that no tuner was free. A newer action (another channel, an output
// started or stopped) supersedes the chain: what it still had out is dropped. Everything the
// window shows of it is one PlaybackView, published whole on each change.
class PlaybackSession final : public QObject
{
    Q_OBJECT
public:
    PlaybackSession(BoxTransport& transport, FamilyRef family, SettingsModel& settings,
                    ChannelTable& channels, Player& player, OutputController& output, const Clock& clock,
                    const StatusTexts& texts, QObject* parent = nullptr);

    // The zap. The previous chain, if any, is dropped.
    void play(const PlayItem& item);
    // Starts the player again without a zap (output, wallpaper, play after a stop), with this text
    // on the cover.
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
    static QString noTunerFree()
    {
        return QStringLiteral("The receiver sent nothing for this channel. All its tuners are probably busy "
                              "(recording, or showing another channel), or it refused the login for its "
                              "streams. Try again later, or stop a recording on the receiver.");
    }
    void setAspectOption(const QString& option) { m_aspect = option; }

    const PlaybackView& view() const { return m_view; }
    bool hasItem() const { return m_hasItem; }
    const PlayItem& item() const { return m_item; }
    QString shownName() const { return m_shownName; }
    const StreamPids& pids() const { return m_pids; }
    const StreamAddress& playerAddress() const { return m_playerAddress; } // vlcstring
    bool mapPolling() const { return m_mapPoll.isActive(); }
    GuideFetcher& guide() { return m_guide; }
    bool soundOnly() const { return !m_video; }

Q_SIGNALS:
    void viewChanged(const PlaybackView& view);

private:
    void reached(const Reachability& network);
    void switchAfterOutput();
    void switchToItem();
    void zapped();
    void mapReplied(const BoxReply& reply);
    void mapArrived(const QString& map);
    void startWithoutMap();
    void startPlayer();
    void showPicture();
    void askServiceInfo();
    void soundtracksFound();
    void playerFailed();
    bool isAudioFile() const;
    bool outputHidesPicture() const;
    void setNetwork(const Reachability& network);
    void setCover(const QString& text) { m_view.coverText = text; }
    void publish();

    SettingsModel& m_settings;
    ChannelTable& m_channels;
    Player& m_player;
    OutputController& m_output;
    const Clock& m_clock;
    const StatusTexts& m_texts;
    BoxApi m_requests; // the chain's requests

    PlaybackView m_view;
    PlayItem m_pending; // the item of a zap that is still pinging
    PlayItem m_item;    // the item played
    bool m_hasItem = false;
    QString m_shownName; // nicertext
    StreamPids m_pids;
    StreamAddress m_playerAddress;
    QStringList m_soundtrackLanguages; // of the player's start: choose among the stream's soundtracks
    std::optional<Soundtrack> m_chosenSoundtrack;
    bool m_fromTuner = false; // the stream playing is tuned for this player alone
    int m_polls = 0;          // failed polls in a row, 0 to 3 (the status bar's counter)
    bool m_video = true;
    bool m_wallpaper = false;
    QString m_aspect;
    int m_moveAttempts = 0;

    QTimer m_mapPoll;     // Timer1
    QTimer m_showPicture; // the Cone Fix delay
    QTimer m_outputWait;  // the waits for a running output's file before a zap: 1, 2, 3 s
    GuideFetcher m_guide;
};
