#pragma once

#include "core/channels/ChannelTable.h"
#include "core/output/Handoff.h"

#include "core/settings/SettingsModel.h"

#include <QObject>

class Dialogs;
class PlaybackSession;
class QWidget;
class WindowModes;
struct StreamActions;
struct Settings;

// The Stream menu's entries for the stream playing: Edit Stream Data (the stream information
// dialog), Save As PLS and Open with MPC. An address with a password (a file of the receiver's
// disk) goes to the external player in a private playlist, never on its command line.
class StreamMenu final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QWidget& window;
        StreamActions& menu;
        PlaybackSession& session;
        ChannelTable& table;
        const SettingsModel& settings;
        Dialogs& dialogs;
        ProcessLauncher& launcher;
        WindowModes& modes;
        QString languageFile;
    };

    explicit StreamMenu(Parts parts, QObject* parent = nullptr);

private:
    void editStreamData();
    void savePlaylist();
    void openWithMpc();

    Parts m_parts;
    PrivatePlaylists m_playlists;
};
