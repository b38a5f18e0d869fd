#pragma once

#include "playback/PlayerControl.h"

#include <QObject>
#include <functional>
#include <memory>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_media_t;

// The player over libVLC 3. It draws into a native window when one is given and the program
// runs on a real X display; otherwise it plays with dummy outputs so nothing can crash for want
// of a window. Extra libVLC arguments come from ORVANE_VLC_ARGS (blank-separated).
class VlcPlayer : public QObject, public PlayerControl
{
    Q_OBJECT
public:
    // Call once at the start of main(), before any X or libVLC call.
    static void prepareProcess();

    // windowId: the X window to draw into, or 0 to play without a picture.
    explicit VlcPlayer(unsigned long windowId = 0, QObject* parent = nullptr);
    ~VlcPlayer() override;

    void playlistClear() override;
    void addTarget(const QString& mrl, const QStringList& options, int mode, int position) override;
    void stop() override;
    int getVariable(const QString& name) override;
    void setVariable(const QString& name, int value) override;
    float Position() override;
    void setPosition(float position) override;
    void setVolume(int volume) override;
    bool Playing() override;
    void setAutoLoop(bool autoLoop) override { m_autoLoop = autoLoop; }
    QString VersionInfo() override;

    // Fullscreen is the window's business when the picture is embedded.
    void setFullscreenHandler(std::function<void()> handler) { m_fullscreen = std::move(handler); }
    // The elementary stream id of the soundtrack playing (its PID for transport streams), -1 for none.
    int audioTrack() const;
    // Where Take Snapshot puts its pictures.
    QString snapshotFolder() const;

private:
    struct Deleter
    {
        void operator()(libvlc_instance_t* p) const;
        void operator()(libvlc_media_player_t* p) const;
        void operator()(libvlc_media_t* p) const;
    };
    void onEndReached();
    void stepVolume(int delta);
    void nextAudioTrack();
    void nextSubtitleTrack();

    std::unique_ptr<libvlc_instance_t, Deleter> m_instance;
    std::unique_ptr<libvlc_media_player_t, Deleter> m_player;
    std::unique_ptr<libvlc_media_t, Deleter> m_media; // the one playlist item, if any
    bool m_autoLoop = true;
    std::function<void()> m_fullscreen;
};
