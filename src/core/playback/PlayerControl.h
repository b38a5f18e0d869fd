#pragma once

#include <QString>
#include <QStringList>

// The embedded player as the main window drives it: a playlist it clears and appends to,
// transport and volume, and hotkey actions triggered by reading an action's key code and
// "pressing" it.
class PlayerControl
{
public:
    virtual ~PlayerControl() = default;

    // addTarget mode that appends and plays at once, and the position meaning "at the end".
    static constexpr int AppendAndGo = 12;
    static constexpr int EndOfPlaylist = -666;
    // What Position reads while no item is loaded.
    static constexpr float NothingLoaded = -20.0f;

    virtual void playlistClear() = 0;
    // Appends the address with its ":"-options applied to this item alone; mode 12 plays it.
    virtual void addTarget(const QString& mrl, const QStringList& options, int mode, int position) = 0;
    virtual void stop() = 0;

    // Key code bound to a player action ("key-fullscreen", "key-play-pause", "key-vol-up",
    // "key-vol-down", "key-snapshot", "key-audio-track", "key-subtitle-track"); 0 for others.
    virtual int getVariable(const QString& name) = 0;
    // setVariable("key-pressed", code) performs the action bound to code.
    virtual void setVariable(const QString& name, int value) = 0;

    virtual float Position() = 0;
    virtual void setPosition(float position) = 0;
    virtual void setVolume(int volume) = 0; // 0..200
    virtual bool Playing() = 0;
    virtual void setAutoLoop(bool autoLoop) = 0;
    virtual QString VersionInfo() = 0;
};

// Presses the hotkey of a player action: reads its key code, then "presses" that key.
inline void pressPlayerKey(PlayerControl& player, const QString& action)
{
    player.setVariable(QStringLiteral("key-pressed"), player.getVariable(action));
}
