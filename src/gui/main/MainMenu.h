#pragma once

#include "core/settings/SettingsModel.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <array>

// The main window's menus, one group of entries for each menu, so that each part of the window
// is handed only the entries it drives. Each menu's and entry's objectName is the name the
// settings, the language file and the tests know it by (given beside each member).

struct FileActions
{
    QMenu* menu;              // file
    QAction* checkConnection; // checkconn
    QAction* saveOnExit;      // saveexit
    QAction* exit;            // mexit
};

struct ViewActions
{
    QMenu* menu;           // view
    QAction* channelList;  // chanlist
    QAction* statusBar;    // statbar
    QAction* miniControl;  // miniconter
    QAction* guide;        // epgover
    QAction* mediaControl; // msmedia
    QAction* wallpaper;    // desktop
    QAction* alwaysOnTop;  // onatop
    QAction* resetScreen;  // resscr
    QMenu* aspectMenu;     // maspect: Force Aspect Ratio
    QActionGroup* aspects; // one of the three at a time
    QAction* aspectNormal; // ar1
    QAction* aspect4to3;   // ar2
    QAction* aspect16to9;  // ar3
};

struct OptionsActions
{
    QMenu* menu;             // options
    QAction* updateChannels; // updatechannels
    QAction* preferences;    // prefs
};

struct AudioActions
{
    QMenu* menu;                    // audio
    QAction* nextSoundtrack;        // togglesoundtrack
    QAction* nextSubtitles;         // togglesubs
    QAction* autoSoundtrack;        // autotoggle
    QAction* volumeUp;              // mvolup
    QAction* volumeDown;            // mvoldown
    QMenu* levelMenu;               // mvollev
    std::array<QAction*, 5> levels; // mvl100, mvl75, mvl50, mvl25, mvl0
};

struct StreamActions
{
    QMenu* menu;                     // streammen
    QAction* editStreamData;         // streamdata
    QAction* snapshot;               // snapshot
    QAction* savePlaylist;           // savepls
    QAction* openExternal;           // mmpc: Open with MPC
    QMenu* outputMenu;               // strout
    QAction* startOutput;            // strstart
    QAction* stopOutput;             // strstop
    QMenu* presetMenu;               // mpresets
    QActionGroup* presetGroup;       // one preset at a time
    std::array<QAction*, 5> presets; // upreset(0) to upreset(4)
};

struct UserActions
{
    QMenu* menu;                      // uuser
    std::array<QAction*, 5> commands; // ucomm(0) to ucomm(4)
};

struct ControlActions
{
    QMenu* menu;          // mcontrol
    QAction* playPause;   // mplaypause
    QAction* jumpBack;    // mback
    QAction* jumpForward; // mforward
    QAction* channelUp;   // mchanup
    QAction* channelDown; // mchandown
    QAction* fullscreen;  // mfullscreen
};

struct HelpActions
{
    QMenu* menu;    // mhelp
    QAction* about; // mabout
};

class MainMenu final
{
public:
    explicit MainMenu(QMenuBar* bar);

    // The settings as the menus show them: check marks, the User entries, the preset captions,
    // Open with MPC and the Output menu.
    void show(const Settings& settings);
    // From now on each check mark keeps its on/off setting.
    void keepCheckMarksIn(SettingsModel& settings, QObject* context);

    FileActions file;
    ViewActions view;
    OptionsActions options;
    AudioActions audio;
    StreamActions stream;
    UserActions user;
    ControlActions control;
    HelpActions help;
};
