#pragma once

#include "core/box/BoxApi.h"
#include "core/box/FamilyChoice.h"
#include "core/channels/ChannelTable.h"
#include "core/media/DiskBrowser.h"
#include "core/settings/SettingsModel.h"
#include "core/settings/SettingsStore.h"
#include "core/system/ProgramFolder.h"
#include "core/texts/StatusTexts.h"
#include "gui/main/MainMenu.h"

#include <QMainWindow>
#include <QTimer>
#include <memory>

class ChannelListController;
class ChannelPanel;
class Clock;
class Dialogs;
class GuidePanel;
class MediaControls;
class MediaStrip;
class MiniControl;
class NowPlayingFeed;
class OutputController;
class PlaybackPresenter;
class PlaybackSession;
class Player;
class PlayerArea;
class ProcessLauncher;
class ReceiverSetup;
class ServiceProbe;
class ShellMenus;
class StreamMenu;
class StatusBar;
class ViewMenu;
class WindowLayout;
class WindowModes;

// What the main window needs from outside.
struct WindowServices
{
    BoxTransport& transport;
    ServiceProbe& probe;
    Player& player;
    const Clock& clock;
    Dialogs& dialogs;
    ProcessLauncher& launcher;
    Installation installation;
};

// The main window (Orvane): the channel column with the guide panel, the player area, the media
// strip, the status bar and the mini control, laid out in twips as the View menu says. It owns
// the settings and the channel list for the program's run, composes the parts and runs the
// program's load and unload; playing is the playback session's, shown by the presenter.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(MainWindow)

    explicit MainWindow(WindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // A first start (no orvane.ini yet) asks for the receiver before the window contacts anything.
    // False when the user cancelled: the program then ends, and writes no settings.
    bool askForReceiverAtFirstStart();
    // Form_Load: settings, channel list, and the last channel when so set.
    void load();
    // The native window the player draws into.
    unsigned long playerSurface() const;
    // What plays, for the desktop's media controls and screensaver.
    NowPlayingFeed& nowPlaying() { return *m_nowPlaying; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildParts();
    void connectMenu();
    void applySettings();
    void applyGeometry();
    void saveSettings();
    void updateChannels();
    void beginUnload();
    void finishUnload();

    WindowServices m_services;
    ProgramFiles m_files;
    SettingsStore m_store;
    SettingsModel m_settings;
    StatusTexts m_texts;
    ChannelTable m_table;
    MainMenu m_menu;
    FamilyChoice m_family;
    DiskBrowser m_diskBrowser;

    QWidget* m_client = nullptr;
    ChannelPanel* m_channels = nullptr;
    GuidePanel* m_guide = nullptr;
    PlayerArea* m_playerArea = nullptr;
    MediaStrip* m_mediaStrip = nullptr;
    StatusBar* m_statusBar = nullptr;
    MiniControl* m_miniControl = nullptr;
    WindowModes* m_modes = nullptr;

    Player& m_player;
    std::unique_ptr<OutputController> m_output;
    std::unique_ptr<PlaybackSession> m_session;
    std::unique_ptr<MediaControls> m_mediaControls;
    std::unique_ptr<PlaybackPresenter> m_presenter;
    std::unique_ptr<ChannelListController> m_channelList;
    std::unique_ptr<WindowLayout> m_layout;
    std::unique_ptr<ViewMenu> m_viewMenu;
    std::unique_ptr<StreamMenu> m_streamMenu;
    std::unique_ptr<ShellMenus> m_shellMenus;
    std::unique_ptr<ReceiverSetup> m_receiverSetup;
    std::unique_ptr<NowPlayingFeed> m_nowPlaying;

    enum class Life
    {
        Open,
        Unloading, // waiting for the player to let go of a recording
        Closed,
    } m_life = Life::Open;
    QTimer m_unloadMove;
    int m_unloadMoveTries = 0;
};
