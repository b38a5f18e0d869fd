/*
 * Implements Player on libVLC, with one instance and one media player made at construction and a
 * fresh media for each play. libVLC's events arrive on its own threads and are posted to the
 * player's thread, tagged with the start number current then. handleEvent drops any event from a
 * start that play or restart has replaced. Whether the item writes stream output is remembered,
 * and outputReleased is emitted once when that output ends. prepareProcess sets up X11 threading
 * and the malloc arenas for the process.
 */
#include "platform/VlcPlayer.h"

#include "core/playback/StreamOutput.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <X11/Xlib.h>
#include <algorithm>
#include <malloc.h>
#include <stdexcept>
#include <vector>
#include <vlc/vlc.h>

namespace {

// Volume ceiling in percent; setVolume clamps to 0..200.
constexpr int kMaxVolume = 200;
// The constructor attaches, and the destructor detaches, exactly these events.
constexpr libvlc_event_e kEvents[] = {libvlc_MediaPlayerPlaying,          libvlc_MediaPlayerPaused,
                                      libvlc_MediaPlayerStopped,          libvlc_MediaPlayerEndReached,
                                      libvlc_MediaPlayerEncounteredError, libvlc_MediaPlayerESAdded};

bool onRealX11Display()
{
    // Off a real X11 display the constructor picks dummy video and audio outputs.
    return QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsSet("DISPLAY");
}

// The user's extra libVLC arguments (ORVANE_VLC_ARGS, blank-separated).
QList<QByteArray> userArguments()
{
    // Split on single blanks with no quoting; the empty pieces left by doubled blanks are removed.
    QList<QByteArray> args = qgetenv("ORVANE_VLC_ARGS").split(' ');
    args.removeAll(QByteArray());
    return args;
}

bool choosesVideoOutput(const QList<QByteArray>& args)
{
    return std::any_of(args.begin(), args.end(), [](const QByteArray& arg) {
        return arg.startsWith("--vout") || arg.startsWith("-V");
    });
}

// Track ids of a libVLC track description list, in order.
std::vector<int> trackIds(libvlc_track_description_t* list)
{
    std::vector<int> ids;
    for (auto* t = list; t; t = t->p_next)
        ids.push_back(t->i_id);
    libvlc_track_description_list_release(list);
    return ids;
}

// Returns the id after current, wrapping around: ids {1, 3, 5} with current 5 give 1. A current
// not in the list, such as -1, gives the first id. ids must not be empty.
int nextAfter(const std::vector<int>& ids, int current)
{
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == current)
            return ids[(i + 1) % ids.size()];
    return ids.front();
}

} // namespace

void VlcPlayer::Deleter::operator()(libvlc_instance_t* p) const
{
    libvlc_release(p);
}
void VlcPlayer::Deleter::operator()(libvlc_media_player_t* p) const
{
    libvlc_media_player_release(p);
}
void VlcPlayer::Deleter::operator()(libvlc_media_t* p) const
{
    libvlc_media_release(p);
}

void VlcPlayer::prepareProcess()
{
    // Xlib must be told of threads before any other Xlib call, because libVLC draws from threads
    // of its own.
    XInitThreads();
    // libVLC starts new decoder threads for every item, and glibc gives new threads arenas of their
    // own whose freed memory stays with them: each zap left the process about 10 MB larger. Two
    // arenas, trimmed whenever an item ends, keep it level. MALLOC_ARENA_MAX, when set, decides.
    if (!qEnvironmentVariableIsSet("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 2);
}

VlcPlayer::VlcPlayer(QObject* parent) : Player(parent)
{
    // The user's arguments come after --quiet, so a -v or --verbose among them overrides it for
    // VlcLog, which takes the last argument that sets a level.
    QList<QByteArray> args = {"--no-video-title-show", "--no-stats", "--quiet"};
    if (!onRealX11Display())
        args << "--vout=dummy"
             << "--aout=dummy";
    const QList<QByteArray> extra = userArguments();
    args << extra;
    // Drawing into a window sets libVLC's video output anew, so one the user chose would be lost.
    m_drawsInWindow = onRealX11Display() && !choosesVideoOutput(extra);
    std::vector<const char*> argv;
    for (const QByteArray& a : args)
        argv.push_back(a.constData());

    m_instance.reset(libvlc_new(int(argv.size()), argv.data()));
    if (!m_instance)
        throw std::runtime_error("The video library libVLC could not start.");
    m_log = std::make_unique<VlcLog>(m_instance.get(), args);
    m_player.reset(libvlc_media_player_new(m_instance.get()));
    if (!m_player)
        throw std::runtime_error("The video library libVLC could not make a player.");
    // Keys and clicks belong to the window, not to the picture.
    libvlc_video_set_key_input(m_player.get(), false);
    libvlc_video_set_mouse_input(m_player.get(), false);
    libvlc_audio_set_volume(m_player.get(), 50);
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(m_player.get());
    for (const libvlc_event_e type : kEvents)
        libvlc_event_attach(events, type, &VlcPlayer::onEvent, this);
}

void VlcPlayer::setSurface(unsigned long windowId)
{
    // A window id of 0, or a video output chosen by the user, leaves libVLC drawing where it would
    // on its own.
    if (windowId != 0 && m_drawsInWindow)
        libvlc_media_player_set_xwindow(m_player.get(), uint32_t(windowId));
}

VlcPlayer::~VlcPlayer()
{
    // Events are detached before stopping, so the Stopped that stop raises is never posted for a
    // player being destroyed.
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(m_player.get());
    for (const libvlc_event_e type : kEvents)
        libvlc_event_detach(events, type, &VlcPlayer::onEvent, this);
    libvlc_media_player_stop(m_player.get());
}

void VlcPlayer::onEvent(const libvlc_event_t* event, void* self)
{
    // A libVLC thread: hand over to the player's thread and touch nothing here.
    auto* player = static_cast<VlcPlayer*>(self);
    const int type = event->type;
    // The start number read now tags the event. trackType is filled only for ESAdded and is -1
    // otherwise.
    const quint64 start = player->m_start;
    const int trackType = type == libvlc_MediaPlayerESAdded ? event->u.media_player_es_changed.i_type : -1;
    player->m_events.post([player, type, trackType, start] { player->handleEvent(type, trackType, start); });
}

void VlcPlayer::handleEvent(int type, int trackType, quint64 start)
{
    // Example: play stops the item of start 4, which raises Stopped tagged 4, then makes the start
    // 5. When that event arrives, 4 != 5 and it is ignored, so the new item is not reported
    // stopped.
    if (start != m_start)
        return; // from a start that a newer one replaced
    switch (type) {
    case libvlc_MediaPlayerPlaying:
        Q_EMIT playingChanged(true);
        break;
    case libvlc_MediaPlayerPaused:
        Q_EMIT playingChanged(false);
        break;
    case libvlc_MediaPlayerESAdded:
        if (trackType == libvlc_track_audio)
            Q_EMIT soundtracksChanged();
        break;
    case libvlc_MediaPlayerEndReached:
    case libvlc_MediaPlayerEncounteredError:
    case libvlc_MediaPlayerStopped:
        // Output is released before playingChanged(false), so listeners already see the stream
        // output gone when they learn playback stopped.
        releaseOutput();
        Q_EMIT playingChanged(false);
        if (type == libvlc_MediaPlayerEncounteredError)
            Q_EMIT failed();
        if (type == libvlc_MediaPlayerEndReached) {
            Q_EMIT endReached();
            if (m_looping && m_media)
                restart();
        }
        break;
    default:
        break;
    }
}

void VlcPlayer::releaseOutput()
{
    // Emits at most once per start that writes output; m_writesOutput is cleared before the
    // signal.
    if (!m_writesOutput)
        return;
    m_writesOutput = false;
    Q_EMIT outputReleased();
}

void VlcPlayer::restart()
{
    libvlc_media_player_stop(m_player.get());
    ++m_start;
    // releaseOutput cleared m_writesOutput when the item ended, so it is set again from the item's
    // own flag.
    m_writesOutput = m_itemWritesOutput;
    libvlc_media_player_play(m_player.get());
}

void VlcPlayer::play(const QString& address, const QStringList& options)
{
    libvlc_media_player_stop(m_player.get()); // its "stopped" belongs to the start it ends
    ++m_start;
    malloc_trim(0); // what the last item's threads freed goes back to the system
    releaseOutput();
    const QByteArray location = address.toUtf8();
    // Addresses containing "://" are opened as locations, anything else as a file path.
    m_media.reset(address.contains(QLatin1String("://"))
                      ? libvlc_media_new_location(m_instance.get(), location.constData())
                      : libvlc_media_new_path(m_instance.get(), location.constData()));
    // On failure the player is left stopped with m_media empty, so position() reports
    // NothingLoaded.
    if (!m_media)
        return;
    // Secrets are registered before the options are added and playback starts, so libVLC's
    // messages while opening are already masked.
    m_log->setSecretsOf(address, options);
    const QStringList translated = libvlcOptions(options);
    for (const QString& option : translated)
        libvlc_media_add_option(m_media.get(), option.toUtf8().constData());
    libvlc_media_player_set_media(m_player.get(), m_media.get());
    // The translated options decide whether this item writes stream output, and m_itemWritesOutput
    // keeps that answer for restart.
    m_writesOutput = m_itemWritesOutput = hasStreamOutput(translated);
    libvlc_media_player_play(m_player.get());
}

void VlcPlayer::stop()
{
    libvlc_media_player_stop(m_player.get());
    releaseOutput();
}

void VlcPlayer::clear()
{
    stop();
    // Detaching the media makes position() report NothingLoaded and lengthMs() report 0.
    libvlc_media_player_set_media(m_player.get(), nullptr);
    m_media.reset();
}

void VlcPlayer::togglePause()
{
    libvlc_media_player_pause(m_player.get());
}

float VlcPlayer::position() const
{
    if (!m_media)
        return NothingLoaded;
    const float position = libvlc_media_player_get_position(m_player.get());
    // libVLC gives -1 when there is no position.
    return position < 0 ? NothingLoaded : position;
}

qint64 VlcPlayer::lengthMs() const
{
    // An unknown length, reported as -1, becomes 0.
    return m_media ? std::max<qint64>(0, libvlc_media_player_get_length(m_player.get())) : 0;
}

void VlcPlayer::seek(float position)
{
    libvlc_media_player_set_position(m_player.get(), position);
}

bool VlcPlayer::isPlaying() const
{
    return libvlc_media_player_is_playing(m_player.get()) != 0;
}

void VlcPlayer::setVolume(int percent)
{
    libvlc_audio_set_volume(m_player.get(), std::clamp(percent, 0, kMaxVolume));
}

void VlcPlayer::stepVolume(int percent)
{
    // A failed read (-1) counts as 0. A volume of 190 stepped by 20 gives 210, which is clamped to
    // 200.
    setVolume(std::max(libvlc_audio_get_volume(m_player.get()), 0) + percent);
}

void VlcPlayer::nextAudioTrack()
{
    std::vector<int> ids = trackIds(libvlc_audio_get_track_description(m_player.get()));
    std::erase(ids, -1); // "Disable" is not a soundtrack
    // Example: ids {-1, 1, 2} with track 2 playing become {1, 2}, so track 1 is chosen.
    if (!ids.empty())
        libvlc_audio_set_track(m_player.get(), nextAfter(ids, libvlc_audio_get_track(m_player.get())));
}

std::vector<Soundtrack> VlcPlayer::soundtracks() const
{
    std::vector<int> ids = trackIds(libvlc_audio_get_track_description(m_player.get()));
    std::erase(ids, -1);
    // The media's track list has the languages, in the same order as the player's soundtracks
    // but under ids of its own.
    QStringList languages;
    if (m_media) {
        libvlc_media_track_t** tracks = nullptr;
        const unsigned count = libvlc_media_tracks_get(m_media.get(), &tracks);
        for (unsigned i = 0; i < count; ++i)
            if (tracks[i]->i_type == libvlc_track_audio)
                languages << QString::fromUtf8(tracks[i]->psz_language);
        libvlc_media_tracks_release(tracks, count);
    }
    std::vector<Soundtrack> soundtracks;
    soundtracks.reserve(ids.size());
    // Languages are attached only when their count matches the soundtracks; otherwise each
    // soundtrack gets an empty language rather than a mismatched one.
    for (size_t i = 0; i < ids.size(); ++i)
        soundtracks.push_back(
            {ids[i], qsizetype(ids.size()) == languages.size() ? languages[qsizetype(i)] : QString()});
    return soundtracks;
}

void VlcPlayer::setAudioTrack(int id)
{
    libvlc_audio_set_track(m_player.get(), id);
}

void VlcPlayer::nextSubtitleTrack()
{
    const std::vector<int> ids = trackIds(libvlc_video_get_spu_description(m_player.get()));
    // Here -1 ("Disable") stays in the cycle: ids {-1, 3} with subtitle 3 on give -1, which turns
    // subtitles off.
    if (!ids.empty())
        libvlc_video_set_spu(m_player.get(), nextAfter(ids, libvlc_video_get_spu(m_player.get())));
}

void VlcPlayer::takeSnapshot()
{
    const QString folder = snapshotFolder();
    QDir().mkpath(folder);
    // Video output 0, and a width and height of 0 to keep the picture's own size.
    libvlc_video_take_snapshot(m_player.get(), 0, QFile::encodeName(folder).constData(), 0, 0);
}

QString VlcPlayer::version() const
{
    return QString::fromUtf8(libvlc_get_version());
}

int VlcPlayer::audioTrack() const
{
    return libvlc_audio_get_track(m_player.get());
}

int VlcPlayer::subtitleTrack() const
{
    return libvlc_video_get_spu(m_player.get());
}

int VlcPlayer::volume() const
{
    return libvlc_audio_get_volume(m_player.get());
}

QString VlcPlayer::snapshotFolder()
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when there is no pictures folder.
    if (pictures.isEmpty())
        pictures = QDir::homePath();
    return pictures + QStringLiteral("/Orvane");
}
