#pragma once

#include "core/settings/Settings.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>

// The main window's menus and entries, named as the settings and handlers know them. Each
// action's objectName is its name, so tests and the language file find it.
struct MainMenu
{
    explicit MainMenu(QMenuBar* bar);

    // The settings as the menus show them: check marks, the User entries, the preset captions,
    // Open with MPC and the Output menu.
    void show(const Settings& settings);
    // From now on each check mark keeps its on/off setting.
    void keepCheckMarksIn(Settings& settings, QObject* context);

    QMenu* file;
    QAction* checkconn; // Check Connection…
    QAction* saveexit;
    QAction* mexit;

    QMenu* view;
    QAction* chanlist;
    QAction* statbar;
    QAction* miniconter;
    QAction* epgover;
    QAction* msmedia;
    QAction* desktop; // Wallpaper Mode
    QAction* onatop;
    QAction* resscr;
    QMenu* maspect; // Force Aspect Ratio
    QAction* ar1;
    QAction* ar2;
    QAction* ar3;

    QMenu* options;
    QAction* updatechannels;
    QAction* prefs;

    QMenu* audio;
    QAction* togglesoundtrack;
    QAction* togglesubs;
    QAction* autotoggle;
    QAction* mvolup;
    QAction* mvoldown;
    QMenu* mvollev; // Level
    QAction* mvl100;
    QAction* mvl75;
    QAction* mvl50;
    QAction* mvl25;
    QAction* mvl0;

    QMenu* streammen;
    QAction* streamdata;
    QAction* snapshot;
    QAction* savepls;
    QAction* mmpc; // Open with MPC
    QMenu* strout; // Output
    QAction* strstart;
    QAction* strstop;
    QMenu* mpresets;
    std::array<QAction*, 5> upreset;

    QMenu* uuser;
    std::array<QAction*, 5> ucomm;

    QMenu* mcontrol;
    QAction* mplaypause;
    QAction* mback;
    QAction* mforward;
    QAction* mchanup;
    QAction* mchandown;
    QAction* mfullscreen;

    QMenu* mhelp;
    QAction* mabout;
};
