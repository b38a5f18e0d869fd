#include "VlcPlayer.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <X11/Xlib.h>
#include <vector>
#include <vlc/vlc.h>

namespace {

enum HotkeyCode
{
    NoKey = 0,
    KeyFullscreen,
    KeyPlayPause,
    KeyVolUp,
    KeyVolDown,
    KeySnapshot,
    KeyAudioTrack,
    KeySubtitleTrack,
};

constexpr int kVolumeStep = 5; // percent per Volume Up / Down press
constexpr int kMaxVolume = 200;

bool onRealX11Display()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsSet("DISPLAY");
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
    XInitThreads();
}

VlcPlayer::VlcPlayer(unsigned long windowId, QObject* parent) : QObject(parent)
{
    QList<QByteArray> args = {"--no-video-title-show", "--no-stats", "--quiet"};
    const bool embed = windowId != 0 && onRealX11Display();
    if (!embed)
        args << "--vout=dummy";
    if (!onRealX11Display())
        args << "--aout=dummy";
    for (const QByteArray& extra : qgetenv("ORVANE_VLC_ARGS").split(' '))
        if (!extra.isEmpty())
            args << extra;
    std::vector<const char*> argv;
    for (const QByteArray& a : args)
        argv.push_back(a.constData());

    m_instance.reset(libvlc_new(int(argv.size()), argv.data()));
    if (!m_instance)
        qFatal("libVLC could not start");
    m_player.reset(libvlc_media_player_new(m_instance.get()));
    if (embed)
        libvlc_media_player_set_xwindow(m_player.get(), uint32_t(windowId));
    // Keys and clicks belong to the window, not to the picture.
    libvlc_video_set_key_input(m_player.get(), false);
    libvlc_video_set_mouse_input(m_player.get(), false);
    libvlc_audio_set_volume(m_player.get(), 50);

    libvlc_event_attach(
        libvlc_media_player_event_manager(m_player.get()), libvlc_MediaPlayerEndReached,
        [](const libvlc_event_t*, void* self) {
            // A libVLC thread: hand over to the window's thread and touch nothing here.
            auto* player = static_cast<VlcPlayer*>(self);
            QMetaObject::invokeMethod(
                player, [player] { player->onEndReached(); }, Qt::QueuedConnection);
        },
        this);
}

VlcPlayer::~VlcPlayer()
{
    libvlc_media_player_stop(m_player.get());
}

void VlcPlayer::playlistClear()
{
    libvlc_media_player_stop(m_player.get());
    libvlc_media_player_set_media(m_player.get(), nullptr);
    m_media.reset();
}

void VlcPlayer::addTarget(const QString& mrl, const QStringList& options, int mode, int /*position*/)
{
    // The playlist holds one item: every start clears it first, so appending replaces nothing.
    const QByteArray location = mrl.toUtf8();
    m_media.reset(mrl.contains(QLatin1String("://")) ? libvlc_media_new_location(m_instance.get(), location)
                                                     : libvlc_media_new_path(m_instance.get(), location));
    if (!m_media)
        return;
    for (const QString& option : options)
        libvlc_media_add_option(m_media.get(), option.toUtf8().constData());
    libvlc_media_player_set_media(m_player.get(), m_media.get());
    if (mode & 4) // the "go" flag of 12
        libvlc_media_player_play(m_player.get());
}

void VlcPlayer::stop()
{
    libvlc_media_player_stop(m_player.get());
}

int VlcPlayer::getVariable(const QString& name)
{
    static const std::pair<const char*, HotkeyCode> bindings[] = {
        {"key-fullscreen", KeyFullscreen},
        {"key-play-pause", KeyPlayPause},
        {"key-vol-up", KeyVolUp},
        {"key-vol-down", KeyVolDown},
        {"key-snapshot", KeySnapshot},
        {"key-audio-track", KeyAudioTrack},
        {"key-subtitle-track", KeySubtitleTrack},
    };
    for (const auto& [variable, code] : bindings)
        if (name == QLatin1String(variable))
            return code;
    return NoKey;
}

void VlcPlayer::setVariable(const QString& name, int value)
{
    if (name != QLatin1String("key-pressed"))
        return;
    switch (value) {
    case KeyFullscreen:
        if (m_fullscreen)
            m_fullscreen();
        else
            libvlc_toggle_fullscreen(m_player.get());
        break;
    case KeyPlayPause:
        libvlc_media_player_pause(m_player.get());
        break;
    case KeyVolUp:
        stepVolume(kVolumeStep);
        break;
    case KeyVolDown:
        stepVolume(-kVolumeStep);
        break;
    case KeySnapshot: {
        const QString folder = snapshotFolder();
        QDir().mkpath(folder);
        libvlc_video_take_snapshot(m_player.get(), 0, QFile::encodeName(folder).constData(), 0, 0);
        break;
    }
    case KeyAudioTrack:
        nextAudioTrack();
        break;
    case KeySubtitleTrack:
        nextSubtitleTrack();
        break;
    default:
        break;
    }
}

float VlcPlayer::Position()
{
    if (!m_media)
        return NothingLoaded;
    const float position = libvlc_media_player_get_position(m_player.get());
    return position < 0 ? NothingLoaded : position;
}

void VlcPlayer::setPosition(float position)
{
    libvlc_media_player_set_position(m_player.get(), position);
}

void VlcPlayer::setVolume(int volume)
{
    libvlc_audio_set_volume(m_player.get(), std::clamp(volume, 0, kMaxVolume));
}

bool VlcPlayer::Playing()
{
    return libvlc_media_player_is_playing(m_player.get()) != 0;
}

QString VlcPlayer::VersionInfo()
{
    return QString::fromUtf8(libvlc_get_version());
}

int VlcPlayer::audioTrack() const
{
    return libvlc_audio_get_track(m_player.get());
}

QString VlcPlayer::snapshotFolder() const
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        pictures = QDir::homePath();
    return pictures + QStringLiteral("/Orvane");
}

void VlcPlayer::onEndReached()
{
    if (!m_autoLoop || !m_media)
        return;
    libvlc_media_player_stop(m_player.get());
    libvlc_media_player_play(m_player.get());
}

void VlcPlayer::stepVolume(int delta)
{
    const int volume = libvlc_audio_get_volume(m_player.get());
    setVolume(std::max(volume, 0) + delta);
}

void VlcPlayer::nextAudioTrack()
{
    std::vector<int> ids = trackIds(libvlc_audio_get_track_description(m_player.get()));
    std::erase(ids, -1); // "Disable" is not a soundtrack
    if (!ids.empty())
        libvlc_audio_set_track(m_player.get(), nextAfter(ids, libvlc_audio_get_track(m_player.get())));
}

void VlcPlayer::nextSubtitleTrack()
{
    const std::vector<int> ids = trackIds(libvlc_video_get_spu_description(m_player.get()));
    if (!ids.empty())
        libvlc_video_set_spu(m_player.get(), nextAfter(ids, libvlc_video_get_spu(m_player.get())));
}
