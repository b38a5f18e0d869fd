/*
 * Runs the chain of playing an item as callbacks and timer ticks that hand on to each other: play
 * pings, reached waits for the family, switchAfterOutput may wait for a running output's file,
 * switchToItem zaps, zapped either polls the map or starts directly, and startPlayer ends it.
 * m_pending holds the item until the ping succeeds, and m_item is the one played. stopAll is the
 * common cut-off that each new chain and each restart calls first. Every step edits the single
 * m_view and calls publish, which sends it whole.
 */
#include "core/playback/PlaybackSession.h"

#include "core/common/Cp1252.h"
#include "core/enigma2/StreamAddress.h"
#include "core/media/MediaType.h"
#include "core/output/OutputController.h"
#include "core/playback/Player.h"
#include "core/playback/PlayerStart.h"
#include "core/system/Clock.h"

namespace {
constexpr int kPollMs = 1000;
// The delays before each try to move the output file; the array's size, 3, is also the number of
// tries.
constexpr int kOutputWaitsMs[] = {1000, 2000, 3000};
} // namespace

PlaybackSession::PlaybackSession(BoxTransport& transport, FamilyRef family, SettingsModel& settings,
                                 ChannelTable& channels, Player& player, OutputController& output,
                                 const Clock& clock, const StatusTexts& texts, QObject* parent)
    : QObject(parent), m_settings(settings), m_channels(channels), m_player(player), m_output(output),
      m_clock(clock), m_texts(texts),
      m_requests(
          transport, [&settings] { return ReceiverAddress::of(settings.value()); }, nullptr, family),
      m_guide(
          transport, [&settings] { return ReceiverAddress::of(settings.value()); }, family, clock, this)
{
    // Named and owned as timers of the window, so they can be found by name.
    const std::pair<QTimer*, const char*> timers[] = {
        {&m_mapPoll, "Timer1"}, {&m_showPicture, "coneFix"}, {&m_outputWait, "outputWait"}};
    for (const auto& [timer, name] : timers) {
        timer->setParent(this);
        timer->setObjectName(QLatin1String(name));
    }
    m_mapPoll.setInterval(kPollMs);
    // Single-shot: showPicture fires once per player start, and outputWaitTick restarts the wait
    // itself with the next delay.
    m_showPicture.setSingleShot(true);
    m_outputWait.setSingleShot(true);
    connect(&m_mapPoll, &QTimer::timeout, this, &PlaybackSession::mapPollTick);
    connect(&m_showPicture, &QTimer::timeout, this, &PlaybackSession::showPicture);
    connect(&m_outputWait, &QTimer::timeout, this, &PlaybackSession::outputWaitTick);

    // The running programme, once the guide has it, names the window and fills the guide panel.
    connect(&m_guide, &GuideFetcher::titleChanged, this, [this](const QString& title) {
        m_view.title = title;
        publish();
    });
    connect(&m_guide, &GuideFetcher::descriptionChanged, this, [this](const QString& description) {
        m_view.description = description;
        publish();
    });
    connect(&m_guide, &GuideFetcher::textChanged, this, [this](const QString& text) {
        m_view.guideText = text;
        publish();
    });
    connect(&m_player, &Player::soundtracksChanged, this, &PlaybackSession::soundtracksFound);
    connect(&m_player, &Player::failed, this, &PlaybackSession::playerFailed);
}

void PlaybackSession::publish()
{
    // The whole value is sent, so every handler that changes a field of m_view calls this
    // afterwards.
    Q_EMIT viewChanged(m_view);
}

void PlaybackSession::stopAll()
{
    // The guide and all three timers stop too, so no tick of an earlier chain can act on the new
    // item.
    m_requests.cancel();
    m_guide.stop();
    for (QTimer* timer : {&m_mapPoll, &m_showPicture, &m_outputWait})
        timer->stop();
}

void PlaybackSession::play(const PlayItem& item)
{
    stopAll();
    // The item only waits here; m_item and the view's playing node stay as they were until the
    // ping succeeds.
    m_pending = item;
    m_view.phase = Phase::CheckingReceiver;
    publish();
    m_requests.pingTwice([this](const Reachability& network) { reached(network); });
}

void PlaybackSession::setNetwork(const Reachability& network)
{
    // Only stored: each caller publishes afterwards.
    m_view.network = network;
}

void PlaybackSession::reached(const Reachability& network)
{
    setNetwork(network);
    if (!network.reachable) {
        m_view.phase = Phase::Failed; // the old picture keeps playing
        publish();
        return;
    }
    // Not published here: the cover in switchAfterOutput or the view in switchToItem publishes it.
    m_view.phase = Phase::Zapping;
    m_requests.whenFamilyKnown([this] { switchAfterOutput(); });
}

void PlaybackSession::switchAfterOutput()
{
    if (!m_output.hasTemporaryFile()) {
        switchToItem();
        return;
    }
    // A running output: the player lets go of its file, which gets its name before the zap.
    m_view.coverShown = true;
    publish();
    // The attempt counter restarts, and the first move is tried after 1000 ms.
    m_player.clear();
    m_moveAttempts = 0;
    m_outputWait.start(kOutputWaitsMs[0]);
}

void PlaybackSession::outputWaitTick()
{
    m_outputWait.stop();
    const bool moved = m_output.moveTemporaryFile();
    // A failed move after the first wait makes the count 1 and waits 2000 ms, the second makes it
    // 2 and waits 3000 ms; the third makes it 3, the array's size, and the zap goes on with the
    // file unmoved.
    if (moved || ++m_moveAttempts == int(std::size(kOutputWaitsMs)))
        switchToItem();
    else
        m_outputWait.start(kOutputWaitsMs[m_moveAttempts]);
}

void PlaybackSession::switchToItem()
{
    m_item = m_pending;
    // From here restartFromMap and mapPollTick act on this item.
    m_hasItem = true;
    m_polls = 0;
    m_shownName = ::shownName(m_item.name);
    // The played item is remembered in the settings at once, before the zap is answered.
    m_settings.update([this](Settings& s) { s.lastPlayed = m_item.key.toString(); });
    m_output.channelZapped();

    m_view.guideText = m_texts.noInformation;
    m_view.description.clear();
    m_view.streamEntriesEnabled = false;
    setCover(m_texts.switchingChannel);
    // The view is reset for the new stream before the zap, so nothing of the old channel shows
    // while it switches.
    m_view.polls = 0; // the status bar starts afresh
    m_view.mapReceived = false;
    m_view.name.clear();
    m_view.pids = {};
    m_fromTuner = false;
    m_soundtrackLanguages.clear();
    m_view.playing = m_item.key;
    m_view.playingImage = m_item.image;
    m_view.wallpaperAvailable = !m_output.running();
    m_view.title = m_item.name + QStringLiteral(" - Orvane");
    publish();

    // zapTo returns false where no zap is sent; zapped then runs at once instead of from the
    // reply.
    if (!m_requests.zapTo(m_item.key, [this](const BoxReply&) { zapped(); }))
        zapped(); // files are not zapped
}

void PlaybackSession::zapped()
{
    // Families that poll no map start the player straight after the zap, with the channel row's
    // PIDs.
    if (!m_requests.family().pollsProgrammeMap()) {
        startWithoutMap();
        return;
    }
    m_view.phase = Phase::WaitingForMap;
    publish();
    // The first tick comes after kPollMs, not at once.
    m_mapPoll.start();
}

void PlaybackSession::restartFromMap(const QString& coverText)
{
    if (!m_hasItem)
        return;
    if (m_view.phase == Phase::CheckingReceiver || m_view.phase == Phase::Zapping) {
        // The zap under way goes on and starts the player as asked now; cancelling it would
        // leave the receiver on the old channel, and the map poll waiting for ever.
        setCover(coverText);
        publish();
        return;
    }
    // Otherwise the player restarts without a zap: zapped either polls the map afresh or starts at
    // once.
    stopAll();
    setCover(coverText);
    m_view.coverShown = true;
    m_view.pictureShown = false;
    m_player.clear();
    zapped();
    publish();
}

void PlaybackSession::setWallpaperMode(bool on)
{
    m_wallpaper = on;
    const QString& text = on ? m_texts.settingWallpaper : m_texts.removingWallpaper;
    // m_wallpaper is set either way, so startPlayer still passes the option; only the cover gains
    // a second line.
    restartFromMap(m_player.drawsOnDesktop() ? text : text + u'\n' + wallpaperUnavailable());
}

bool PlaybackSession::isAudioFile() const
{
    // Decided by the key's text against the extension lists of the settings.
    return mediaType(m_item.key.toString(), m_settings.value().audioExtensions,
                     m_settings.value().videoExtensions) == MediaType::Audio;
}

void PlaybackSession::mapPollTick()
{
    // A tick while a request is out changes nothing, not even the counter.
    if (!m_hasItem || m_requests.busy())
        return; // the last poll is still out
    m_view.coverShown = true;
    m_view.pictureShown = false;
    // m_polls runs 1, 2, 3, 0 while the view shows 1 to 4; the fourth tick shows 4 with m_polls at
    // 0, which is when a recording gives up below.
    m_polls = (m_polls + 1) % 4;
    m_view.polls = m_polls == 0 ? 4 : m_polls;
    m_view.mapReceived = false;
    publish();

    // Files need no map, and a recording whose map has not come in four polls plays without one.
    // The receiver is still asked, as it expects, but not waited for.
    const bool skip =
        m_item.key.type == NodeType::File || isAudioFile() || (m_item.key.hasPath() && m_polls == 0);
    if (skip) {
        // An empty callback: the request goes out, but its reply is not acted on.
        m_requests.programmeMap({});
        m_polls = 0;
        m_view.polls = 0;
        m_view.mapReceived = true;
        startWithoutMap();
        return;
    }
    m_requests.programmeMap([this](const BoxReply& reply) { mapReplied(reply); });
}

void PlaybackSession::mapReplied(const BoxReply& reply)
{
    // The poll timer keeps running, so a failed request is retried on the next tick.
    if (!reply.ok()) {
        setNetwork(Reachability::failed(reply.problem));
        publish();
        return; // no map; the next tick asks again
    }
    setNetwork(Reachability::ok());
    if (reply.body.isEmpty()) {
        publish();
        return; // an empty reply is no map either
    }
    // The body is decoded as Windows-1252 before it is parsed.
    mapArrived(Cp1252::toUnicode(reply.body));
}

void PlaybackSession::mapArrived(const QString& map)
{
    // An error text counts as no map: polling goes on.
    if (isMapError(map)) {
        publish();
        return;
    }
    m_view.guideText = m_texts.noInformation;
    m_pids.pmt = pmtPidOf(map);
    m_pids.pcr = pcrPidOf(map);
    // The counter is cleared before the PMT check, so a map that lacks one still shows as
    // received.
    m_polls = 0;
    m_view.polls = 0;
    m_view.mapReceived = true;
    // m_pids already holds the map's PMT and PCR when choosePids gets it with the languages and
    // the channel's row.
    choosePids(map, m_settings.value().preferredLanguages(), m_channels.channelRow(m_item.key), m_pids);
    if (!m_pids.pmt) {
        publish();
        return; // not ready: the next tick asks again
    }
    if (!m_pids.caSystems.isEmpty()) {
        // Only the Tv and Radio images become scrambled; any other image stays.
        m_item.image = m_item.image == TreeImage::Tv      ? TreeImage::TvScrambled
                       : m_item.image == TreeImage::Radio ? TreeImage::RadioScrambled
                                                          : m_item.image;
    }
    startPlayer();
}

void PlaybackSession::startWithoutMap()
{
    // What the channel's row fixes still counts; nothing else is known of the stream.
    m_pids = {};
    m_view.guideText = m_texts.noInformation;
    // Files skip choosePids and play with empty PIDs.
    if (m_item.key.type != NodeType::File) {
        choosePids({}, m_settings.value().preferredLanguages(), m_channels.channelRow(m_item.key), m_pids);
    }
    startPlayer();
}

void PlaybackSession::startPlayer()
{
    // Whichever path led here, polling ends.
    m_mapPoll.stop();
    const bool audioFile = isAudioFile();
    m_video = !(isRadioImage(m_item.image) || audioFile);
    m_view.streamEntriesEnabled = true;
    m_view.soundOnly = !m_video;
    // Wallpaper Mode is offered only for a picture while no output runs.
    m_view.wallpaperAvailable = m_video && !m_output.running();
    m_view.playingImage = m_item.image;
    if (!m_video) {
        m_wallpaper = false; // sound ends Wallpaper Mode, for the channels after it too
        setCover(m_texts.playingAudio);
    }

    PlayerStartInput in;
    in.pids = m_pids;
    in.key = m_item.key;
    in.name = m_item.name;
    in.address = ReceiverAddress::of(m_settings.value());
    in.outputString = m_settings.value().outputString;
    in.outputFolder = m_settings.value().outputFolder;
    in.video = m_video;
    in.wallpaper = m_wallpaper;
    in.autoSoundtrack = m_settings.value().autoSoundtrack;
    in.outputRunning = m_output.running();
    in.aspectOption = m_aspect;
    in.languages = m_settings.value().preferredLanguages();
    in.now = m_clock.now();
    // The family turns the input into the address, options and soundtrack rules.
    const PlayerStart start = m_requests.family().playerStart(in);
    m_playerAddress = start.address;
    m_soundtrackLanguages = start.soundtrackLanguages;
    // Reset so that soundtracksFound chooses afresh for this stream and askServiceInfo does not
    // apply the previous stream's choice.
    m_chosenSoundtrack.reset();
    m_fromTuner = start.fromTuner;

    m_view.phase = Phase::StartingPlayer;
    // The counter makes each start a new view value even where every other field is unchanged,
    // since the view is compared field by field.
    m_view.playerStarts++;
    m_view.playsFile = start.playsFile;
    // While an output runs, the name is handed to the output controller instead of the view.
    if (!in.outputRunning)
        m_view.name = m_shownName;
    m_view.pids = m_pids;
    m_player.play(start.address.forPlayer(), start.options);
    if (in.outputRunning)
        m_output.outputStarted(start.outputFile, m_shownName);
    // The guide is fetched only for the receiver's broadcasts, not for files or audio files.
    if (!audioFile && m_item.key.type != NodeType::File)
        m_guide.start(m_item.key, m_item.name);
    if (outputHidesPicture())
        setCover(m_texts.outputting);
    m_view.coverShown = true; // until the picture is shown
    publish();
    // The picture is shown only after the Cone Fix delay; until then the cover stays.
    m_showPicture.start(m_settings.value().coneMilliseconds());
    askServiceInfo();
}

void PlaybackSession::askServiceInfo()
{
    const std::optional<BoxRequest> request = m_requests.family().serviceInfo(m_item.key);
    // Families without such a request keep the PIDs the start had.
    if (!request)
        return;
    m_requests.send(*request, [this](const BoxReply& reply) {
        std::optional<StreamPids> pids =
            reply.ok() ? m_requests.family().readServiceInfo(reply.body, m_item.key) : std::nullopt;
        if (!pids)
            return;
        if (m_chosenSoundtrack) { // the stream's own soundtrack, not the one of the receiver's screen
            pids->audio = quint16(m_chosenSoundtrack->id);
            pids->audioLanguage = m_chosenSoundtrack->language;
        }
        // A soundtrack list already known, from the map or the player, is kept over the
        // receiver's.
        if (!m_pids.allAudio.isEmpty())
            pids->allAudio = m_pids.allAudio;
        // The receiver's answer replaces the PIDs as a whole.
        m_pids = *pids;
        m_view.pids = m_pids;
        publish();
    });
}

void PlaybackSession::soundtracksFound()
{
    if (!m_fromTuner)
        return; // the programme map told the soundtracks
    const std::vector<Soundtrack> soundtracks = m_player.soundtracks();
    m_pids.allAudio.clear();
    // Only ids in the PID range go into the list; the list is rebuilt from the player's on each
    // signal.
    for (const Soundtrack& soundtrack : soundtracks)
        if (soundtrack.id >= 0 && soundtrack.id <= MaxPid)
            m_pids.allAudio << quint16(soundtrack.id);
    const std::optional<int> chosen = Enigma2::chooseSoundtrack(soundtracks, m_soundtrackLanguages);
    const auto found = std::find_if(soundtracks.cbegin(), soundtracks.cend(),
                                    [&chosen](const Soundtrack& s) { return chosen && s.id == *chosen; });
    // Comparing with the last choice keeps a repeated signal from setting the same track again.
    if (found != soundtracks.cend() && found->id <= MaxPid && m_chosenSoundtrack != *found) {
        m_chosenSoundtrack = *found;
        m_player.setAudioTrack(found->id);
        m_pids.audio = quint16(found->id);
        m_pids.audioLanguage = found->language;
    }
    // The view is published even when no soundtrack was chosen, so the rebuilt list shows.
    m_view.pids = m_pids;
    publish();
}

void PlaybackSession::playerFailed()
{
    // Failures of other streams leave the cover as it is.
    if (!m_fromTuner)
        return;
    // Stopped so that the delayed showPicture cannot hide this cover.
    m_showPicture.stop();
    setCover(noTunerFree());
    m_view.coverShown = true;
    m_view.pictureShown = false;
    publish();
}

bool PlaybackSession::outputHidesPicture() const
{
    // A running output hides the picture unless its output string also sends it to the display.
    return m_output.running() && !m_settings.value().outputString.contains(QLatin1String("dst=display"));
}

void PlaybackSession::showPicture()
{
    m_view.phase = Phase::Playing;
    m_view.pictureShown = true;
    // The cover stays up for sound only, or while an output hides the picture.
    if (m_video && !outputHidesPicture())
        m_view.coverShown = false;
    publish();
}
