#pragma once

#include "core/playback/Soundtrack.h"

#include <QObject>
#include <QStringList>
#include <vector>

// The embedded player. It plays one item at a time (a new start replaces the old one) with its
// own options, which may carry a stream output. Changes it notices itself (playing, ended) are
// reported as signals on the window's thread.
class Player : public QObject
{
    Q_OBJECT
public:
    // What position() reads while no item is loaded.
    static constexpr float NothingLoaded = -20.0f;

    using QObject::QObject;

    // Replaces whatever played by this address, with these ":"-options for this item alone.
    virtual void play(const QString& address, const QStringList& options) = 0;
    // Stops playing (and any stream output); the item stays loaded and plays again on resume.
    virtual void stop() = 0;
    // Stops and unloads the item.
    virtual void clear() = 0;
    virtual void togglePause() = 0;

    // Relative place in the item, 0 to 1; NothingLoaded when no item is loaded or it stopped.
    virtual float position() const = 0;
    // The item's length in milliseconds; 0 while it is not known (live TV has none).
    virtual qint64 lengthMs() const = 0;
    virtual void seek(float position) = 0;
    virtual bool isPlaying() const = 0;
    // True while the item plays with a stream output, which holds its output file open.
    virtual bool writesOutput() const = 0;

    virtual void setVolume(int percent) = 0; // 0 to 200
    virtual void stepVolume(int percent) = 0;
    virtual void nextAudioTrack() = 0;
    // The soundtracks of the item playing, as far as the player has found them.
    virtual std::vector<Soundtrack> soundtracks() const = 0;
    virtual void setAudioTrack(int id) = 0;
    virtual void nextSubtitleTrack() = 0;
    virtual void takeSnapshot() = 0;
    // An item that reaches its end starts again (a live stream that broke off reconnects).
    virtual void setLooping(bool looping) = 0;

    virtual QString version() const = 0;
    // Whether the picture can be drawn on the desktop's background (Wallpaper Mode).
    virtual bool drawsOnDesktop() const = 0;

Q_SIGNALS:
    void playingChanged(bool playing);
    void endReached();
    void soundtracksChanged();
    void failed();         // the item could not be opened or played on (an address that does not answer, ...)
    void outputReleased(); // the stream output closed its file
};
