#pragma once

#include "core/common/ThreadHandoff.h"
#include "core/playback/Player.h"
#include "platform/VlcLog.h"

#include <atomic>
#include <memory>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_media_t;
struct libvlc_event_t;

// The player over libVLC 3. It draws into a native window when one is given and the program runs
// on a real X display; otherwise it plays with dummy outputs. libVLC's events arrive on its own
// threads and are handed to this object's thread before anything is touched; each belongs to the
// start it came from, and one that arrives after a newer start (the "stopped" of the item it
// replaced) is dropped. Extra libVLC arguments come from ORVANE_VLC_ARGS (blank-separated); a
// video output named there (--vout, -V) is used instead of the window. libVLC's messages go
// through VlcLog, which keeps the item's password out of them.
class VlcPlayer final : public Player
{
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(VlcPlayer)

    // Call once at the start of main(), before any X or libVLC call.
    static void prepareProcess();

    // Throws std::runtime_error when libVLC cannot start.
    explicit VlcPlayer(QObject* parent = nullptr);
    ~VlcPlayer() override;

    void play(const QString& address, const QStringList& options) override;
    void stop() override;
    void clear() override;
    void togglePause() override;
    float position() const override;
    qint64 lengthMs() const override;
    void seek(float position) override;
    bool isPlaying() const override;
    bool writesOutput() const override { return m_writesOutput; }
    void setVolume(int percent) override;
    void stepVolume(int percent) override;
    void nextAudioTrack() override;
    std::vector<Soundtrack> soundtracks() const override;
    void setAudioTrack(int id) override;
    void nextSubtitleTrack() override;
    void takeSnapshot() override;
    void setLooping(bool looping) override { m_looping = looping; }
    QString version() const override;
    // libVLC has a desktop-background output on Windows only.
    bool drawsOnDesktop() const override { return false; }

    // The X window to draw into; without one (or off a real X display, or with a video output of
    // the user's) nothing is drawn there.
    void setSurface(unsigned long windowId);

    // The elementary stream id of the soundtrack playing (its PID in a transport stream), -1 for none.
    int audioTrack() const;
    // The subtitle track shown, -1 for none.
    int subtitleTrack() const;
    // In percent, 0 to 200; -1 before the sound output exists.
    int volume() const;
    // Where Take Snapshot puts its pictures.
    static QString snapshotFolder();

private:
    struct Deleter
    {
        void operator()(libvlc_instance_t* p) const;
        void operator()(libvlc_media_player_t* p) const;
        void operator()(libvlc_media_t* p) const;
    };
    static void onEvent(const libvlc_event_t* event, void* self);
    void handleEvent(int type, int trackType, quint64 start);
    void restart(); // the item from its beginning, as a new start
    void releaseOutput();

    ThreadHandoff m_events; // from libVLC's threads; outlives the player that sends them
    std::unique_ptr<libvlc_instance_t, Deleter> m_instance;
    std::unique_ptr<libvlc_media_player_t, Deleter> m_player;
    std::unique_ptr<libvlc_media_t, Deleter> m_media; // the one item, if any
    std::unique_ptr<VlcLog> m_log;                    // goes first: no message after the instance
    bool m_looping = true;
    bool m_drawsInWindow = false;
    bool m_writesOutput = false;
    bool m_itemWritesOutput = false;
    std::atomic<quint64> m_start = 0; // the start the events now arriving belong to
};
