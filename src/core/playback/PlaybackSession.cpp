#include "core/playback/PlaybackSession.h"

#include "core/app/Clock.h"
#include "core/box/PingStatus.h"
#include "core/common/Cp1252.h"
#include "core/media/MediaType.h"
#include "core/output/OutputController.h"
#include "core/playback/Player.h"
#include "core/playback/PlayerStart.h"

namespace {
constexpr int kPollMs = 1000;
constexpr int kOutputWaitsMs[] = {1000, 2000, 3000};
} // namespace

PlaybackSession::PlaybackSession(BoxTransport& transport, Settings& settings, ChannelTable& channels,
                                 Player& player, OutputController& output, const Clock& clock,
                                 const StatusTexts& texts, QObject* parent)
    : QObject(parent), m_settings(settings), m_channels(channels), m_player(player), m_output(output),
      m_clock(clock), m_texts(texts),
      m_requests(transport, [&settings] { return ReceiverAddress::of(settings); }),
      m_guide(
          transport, [&settings] { return ReceiverAddress::of(settings); }, clock, this)
{
    // Named and owned as timers of the window, so they can be found by name.
    const std::pair<QTimer*, const char*> timers[] = {
        {&m_mapPoll, "Timer1"}, {&m_showPicture, "coneFix"}, {&m_outputWait, "outputWait"}};
    for (const auto& [timer, name] : timers) {
        timer->setParent(this);
        timer->setObjectName(QLatin1String(name));
    }
    m_mapPoll.setInterval(kPollMs);
    m_showPicture.setSingleShot(true);
    m_outputWait.setSingleShot(true);
    connect(&m_mapPoll, &QTimer::timeout, this, &PlaybackSession::mapPollTick);
    connect(&m_showPicture, &QTimer::timeout, this, &PlaybackSession::showPicture);
    connect(&m_outputWait, &QTimer::timeout, this, &PlaybackSession::outputWaitTick);
}

void PlaybackSession::stopAll()
{
    m_requests.cancel();
    m_guide.stop();
    for (QTimer* timer : {&m_mapPoll, &m_showPicture, &m_outputWait})
        timer->stop();
}

void PlaybackSession::play(const PlayItem& item)
{
    stopAll();
    Q_EMIT mediaHidden();
    m_mapReply.clear();
    m_pending = item;
    m_requests.pingTwice([this](const QString& status) { reached(status); });
}

void PlaybackSession::reached(const QString& pingStatus)
{
    m_networkProblem = !isConnected(pingStatus);
    Q_EMIT networkChecked(!m_networkProblem, m_networkProblem ? pingStatus : QString());
    if (m_networkProblem)
        return; // the old picture keeps playing
    if (!m_output.hasTemporaryFile()) {
        switchToItem();
        return;
    }
    // A running output: the player lets go of its file, which gets its name before the zap.
    Q_EMIT coverShown(true);
    m_player.clear();
    m_moveAttempts = 0;
    m_outputWait.start(kOutputWaitsMs[0]);
}

void PlaybackSession::outputWaitTick()
{
    m_outputWait.stop();
    const bool moved = m_output.moveTemporaryFile();
    if (moved || ++m_moveAttempts == int(std::size(kOutputWaitsMs)))
        switchToItem();
    else
        m_outputWait.start(kOutputWaitsMs[m_moveAttempts]);
}

void PlaybackSession::switchToItem()
{
    m_item = m_pending;
    m_hasItem = true;
    m_polls = 0;
    Q_EMIT guideReset(m_texts.noInformation);
    Q_EMIT streamEntriesEnabled(false);
    Q_EMIT coverTextChanged(m_texts.switchingChannel);
    Q_EMIT statusCleared();
    m_shownName = ::shownName(m_item.name);
    m_settings.lastPlayed = m_item.key.toString();
    Q_EMIT wallpaperAvailable(!m_output.running());
    m_output.channelZapped();
    Q_EMIT titleChanged(m_item.name + QStringLiteral(" - Orvane"));
    if (m_item.key.type == NodeType::File) {
        armMapPoll(); // files are not zapped
        return;
    }
    m_requests.zapTo(Cp1252::fromUnicode(m_item.key.payload), [this](const BoxReply&) { armMapPoll(); });
}

void PlaybackSession::restartFromMap(const QString& coverText)
{
    if (!m_hasItem)
        return;
    stopAll();
    Q_EMIT coverTextChanged(coverText);
    Q_EMIT coverShown(true);
    Q_EMIT pictureShown(false);
    m_player.clear();
    armMapPoll();
}

void PlaybackSession::setWallpaperMode(bool on)
{
    m_wallpaper = on;
    const QString& text = on ? m_texts.settingWallpaper : m_texts.removingWallpaper;
    restartFromMap(m_player.drawsOnDesktop() ? text : text + u'\n' + wallpaperUnavailable());
}

void PlaybackSession::armMapPoll()
{
    m_mapPoll.start();
}

bool PlaybackSession::isAudioFile() const
{
    return mediaType(m_item.key.toString(), m_settings.audioExtensions, m_settings.videoExtensions) ==
           MediaType::Audio;
}

void PlaybackSession::mapPollTick()
{
    if (!m_hasItem || m_requests.busy())
        return; // the last poll is still out
    Q_EMIT nodeSelected(m_item.key.toString());
    Q_EMIT coverShown(true);
    Q_EMIT pictureShown(false);
    m_polls = (m_polls + 1) % 4;
    Q_EMIT pollCounted(m_polls == 0 ? 4 : m_polls);

    // Files need no map, and a recording whose map has not come in four polls plays without one.
    const bool skip =
        m_item.key.type == NodeType::File || isAudioFile() || (m_item.key.hasPath() && m_polls == 0);
    if (skip) {
        m_requests.programmeMap({});
        m_pids.video = m_pids.audio = m_pids.teletext = QStringLiteral("0000");
        mapArrived(kSkipMap);
        return;
    }
    m_requests.programmeMap([this](const BoxReply& reply) { mapReplied(reply); });
}

void PlaybackSession::mapReplied(const BoxReply& reply)
{
    if (!reply.ok()) {
        m_networkProblem = true;
        Q_EMIT networkChecked(false, reply.problem);
        return; // no map; the next tick asks again
    }
    if (m_networkProblem) {
        m_networkProblem = false;
        Q_EMIT networkChecked(true, {});
    }
    if (reply.body.isEmpty())
        return; // an empty reply is no map either
    mapArrived(Cp1252::toUnicode(reply.body));
}

void PlaybackSession::mapArrived(const QString& map)
{
    m_mapReply = map;
    if (isMapError(map))
        return;
    Q_EMIT guideReset(m_texts.noInformation);
    m_pids.pmt = pmtPidOf(map);
    m_pids.pcr = pcrPidOf(map);
    m_polls = 0;
    Q_EMIT mapReceived();
    if (m_item.key.type != NodeType::File) {
        const auto row = m_channels.find(m_item.key.toString());
        choosePids(map, m_settings.preferredLanguages(), row == m_channels.end() ? nullptr : &*row, m_pids);
    }
    const bool ready = (isPid(m_pids.pmt) && m_pids.pmt != QLatin1String("0000")) || map == kSkipMap;
    if (ready)
        startFromMap(map);
}

void PlaybackSession::startFromMap(const QString& map)
{
    Q_EMIT streamEntriesEnabled(true);
    const bool audioFile = isAudioFile();
    m_video = !(isRadioImage(m_item.image) || audioFile);
    if (m_video) {
        Q_EMIT wallpaperAvailable(!m_output.running());
    } else {
        m_wallpaper = false; // sound ends Wallpaper Mode, for the channels after it too
        Q_EMIT wallpaperAvailable(false);
        Q_EMIT coverTextChanged(m_texts.playingAudio);
    }
    if (map != kSkipMap && !m_pids.caSystems.isEmpty()) {
        const TreeImage scrambled = m_item.image == TreeImage::Tv      ? TreeImage::TvScrambled
                                    : m_item.image == TreeImage::Radio ? TreeImage::RadioScrambled
                                                                       : m_item.image;
        if (scrambled != m_item.image) {
            m_item.image = scrambled;
            Q_EMIT nodeImageChanged(m_item.key.toString(), scrambled);
        }
    }
    startPlayer();
    m_mapPoll.stop();
    if (!audioFile && m_item.key.type != NodeType::File)
        m_guide.start(m_item.name);
    if (outputHidesPicture())
        Q_EMIT coverTextChanged(m_texts.outputting);
    Q_EMIT coverShown(true); // until the picture is shown
}

bool PlaybackSession::outputHidesPicture() const
{
    return m_output.running() && !m_settings.outputString.contains(QLatin1String("dst=display"));
}

void PlaybackSession::startPlayer()
{
    PlayerStartInput in;
    in.pids = m_pids;
    in.key = m_item.key;
    in.name = m_item.name;
    in.address = ReceiverAddress::of(m_settings);
    in.outputString = m_settings.outputString;
    in.outputFolder = m_settings.outputFolder;
    in.video = m_video;
    in.wallpaper = m_wallpaper;
    in.autoSoundtrack = m_settings.autoSoundtrack;
    in.outputRunning = m_output.running();
    in.aspectOption = m_aspect;
    in.now = m_clock.now();
    const PlayerStart start = buildPlayerStart(in);
    m_playerAddress = start.address;

    Q_EMIT playerStarted(m_item.key.hasPath());
    m_player.play(start.address, start.options);
    if (in.outputRunning)
        m_output.outputStarted(start.outputFile, m_shownName);
    else
        Q_EMIT nameShown(m_shownName);
    const auto shown = [](const QString& pid) {
        return pid == QLatin1String("0000") ? QString() : pid.toUpper();
    };
    Q_EMIT pidsShown(shown(m_pids.pmt), shown(m_pids.video), shown(m_pids.audio), shown(m_pids.pcr));
    m_showPicture.start(m_settings.coneMilliseconds());
}

void PlaybackSession::showPicture()
{
    Q_EMIT pictureShown(true);
    if (m_video && !outputHidesPicture())
        Q_EMIT coverShown(false);
}
