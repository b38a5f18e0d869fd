#pragma once

#include "core/channels/ChannelTable.h"
#include "core/output/Handoff.h"

#include <QObject>

class Dialogs;
class PlaybackSession;
class QWidget;
class WindowModes;
struct MainMenu;
struct Settings;

// The Stream menu's entries for the stream playing: Edit Stream Data (the stream information
// dialog), Save As PLS and Open with MPC. An address with a password (a file of the receiver's
// disk) goes to the external player in a private playlist, never on its command line.
class StreamMenu : public QObject
{
public:
    struct Parts
    {
        QWidget& window;
        MainMenu& menu;
        PlaybackSession& session;
        ChannelTable& table;
        const Settings& settings;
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

    Parts m;
    PrivatePlaylists m_playlists;
};
