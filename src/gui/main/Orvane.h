#pragma once

#include "MainMenu.h"
#include "app/Clock.h"
#include "app/MainState.h"
#include "app/ProgramFolder.h"
#include "app/Prompts.h"
#include "box/Reachability.h"
#include "box/UrlFetcher.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelTree.h"
#include "playback/PlayerControl.h"
#include "playback/PlayerControls.h"
#include "settings/Settings.h"
#include "ui/Tween.h"

#include <QMainWindow>
#include <QSlider>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class HeaderPanel;
class GlyphButton;
class ClickLabel;
class MouseActivationHook;
class WidgetMover;

// What the main window needs from outside: the receiver, the network, the player, the clock
// and the user's answers. The player is made once the window has a surface to draw into.
struct OrvaneServices
{
    UrlFetcher& fetcher;
    Pinger& pinger;
    Clock& clock;
    Prompts& prompts;
    std::function<std::unique_ptr<PlayerControl>(unsigned long surfaceWindowId)> makePlayer;
};

// The main window: channel column, player, media strip, status bar, mini control and the
// cover panel over the player.
class Orvane : public QMainWindow
{
    Q_OBJECT
public:
    Orvane(ProgramFiles files, OrvaneServices services, QWidget* parent = nullptr);
    ~Orvane() override;

    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void loadini();
    void saveini();
    void MouseClicked();
    void translateme();

    // The one way to the receiver's web interface: the reply body, empty when none came.
    // ParamName and ParamValue are accepted and not used.
    QByteArray OpenURLGet(const QString& sUrl, const QString& ParamName = QStringLiteral("0"),
                          const QString& ParamValue = QString());
    // "NETWORK OK" or "NETWORK ERROR" in the status bar, from a ping's answer.
    void showNetworkStatus(const QString& scanResult);

    // The channel tree.
    void loadchannels();
    void saveChannelTree();

    // Playing a channel: the zap, the programme-map poll, the player's start.
    void TreeView2_DblClick();
    void Form_KeyDown(int KeyCode);
    void Timer1_Timer();
    void StartPlayer(const QString& pmt, const QString& vpid, const QString& apids, const QString& tpid,
                     const QString& pcr);
    void Timer5_Timer();

    // Player controls.
    void MMPause_Click();
    void mback_Click() { jumpTo(jumpBack(Slider1->value())); }
    void mforward_Click() { jumpTo(jumpForward(Slider1->value())); }
    void Slider1_MouseDown();
    void Slider1_Scroll();
    void Slider1_MouseUp();
    void setVolumeLevel(int volume, const QStringList& presses);

    // The programme guide.
    void Timer2_Timer();
    void epgover_Click();
    void Label11_Click();

    // Menu handlers.
    void mexit_Click() { close(); }
    void saveexit_Click() {} // the check mark flips itself; nothing is written now
    void statbar_Click();
    void miniconter_Click();
    void resscr_Click();
    void toggleFullscreen();
    void onatop_Click();
    void updatechannels_Click();
    void mcmin_Click() { stepChannel(-1); }
    void mcplus_Click() { stepChannel(+1); }
    void chanlist_Click();
    void Label7_Click();

    // Timer ticks.
    void Timer4_Timer();
    void tmrTween_Timer();

    Settings& settings() { return m_settings; }
    MainState& state() { return m_state; }
    MainMenu& menu() { return m_menu; }
    PlayerControl& player() { return *m_player; }
    ChannelTree& tree() { return m_tree; }
    Tween& tween() { return m_tween; }
    const ProgramFiles& files() const { return m_files; }
    // Geometry of the window in twips, as the settings file stores it.
    WindowTwips windowTwips() const;

    // Timers, named as the handlers know them.
    QTimer Timer1;   // programme-map poll and player start
    QTimer Timer2;   // one guide fetch after the player starts
    QTimer Timer3;   // output watcher and channel-switch request file
    QTimer Timer4;   // move of the temporary output file
    QTimer Timer5;   // playback progress of files
    QTimer tmrTween; // panel animation steps

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildPanels();
    void buildStatusBar();
    void connectMenu();
    void applyGeometry(const WindowTwips& geometry);
    void stepChannel(int offset);
    void connectPlayback();
    void jumpTo(int sliderValue);
    void showPlayer();
    QString aspectOption() const;
    bool outputRunning() const;

    ProgramFiles m_files;
    OrvaneServices m_services;
    Settings m_settings;
    MainState m_state;
    MainMenu m_menu;
    std::unique_ptr<PlayerControl> m_player;
    std::unique_ptr<MouseActivationHook> m_hook;
    bool m_unloaded = false;
    ChannelTree m_tree;
    Tween m_tween;
    std::unique_ptr<WidgetMover> m_ccontMover;
    std::unique_ptr<WidgetMover> m_epgMover;
    QTimer m_showPlayer; // shows the player s_cone milliseconds after a start

public:
    ChannelTable ListView1; // data of the tree's channels, by node key

    // Controls, named as the rest of the program knows them.
    QWidget* client;
    HeaderPanel* ccont;       // channel column
    QLabel* Label1;           // channel column title
    ClickLabel* Label7;       // click area over the channel column's close mark
    QTreeWidget* TreeView2;   // channel tree
    HeaderPanel* epgframe;    // EPG overview panel
    QLabel* Label10;          // EPG panel title
    ClickLabel* Label11;      // click area over the EPG panel's close mark
    QPlainTextEdit* oepgdesc; // guide text
    QWidget* oepgpad;         // pad beside the guide text
    QWidget* VLCPlugin1;      // the player's picture
    QSlider* Slider1;         // position of the file playing
    QWidget* MMControl1;      // holder of the play/pause button
    GlyphButton* MMPause;
    QWidget* statbarx;            // status bar
    QWidget* Line1;               // the status bar's top edge
    std::array<QLabel*, 8> sbx{}; // status bar fields sbx(1)..sbx(7)
    QLabel* netind;               // network indicator
    QLabel* lockind;              // programme-map indicator
    QWidget* minicontrol;
    QToolButton* mcmin;  // previous channel
    QToolButton* mcplus; // next channel
    QWidget* Picture2;   // cover panel over the player
    QLabel* Label9;      // text on the cover panel
    QWidget* workpad;    // hidden container, kept centred on the cover panel
};
