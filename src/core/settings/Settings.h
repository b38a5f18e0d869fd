#pragma once

#include <QString>
#include <array>

// The live value of every user setting, named after its key in orvane.ini. On/off settings
// are the check marks of the menu entries that show them (named after those entries).
struct Settings
{
    using Five = std::array<QString, 5>;

    QString s_mpcpath;
    Five s_ulab;  // captions of the User menu entries; "-" hides an entry
    Five s_ucomm; // request of each User menu entry
    QString s_ip;
    QString s_port;  // live TV stream port
    QString s_port2; // radio / file stream port
    QString s_port3; // web interface port
    QString s_user;
    QString s_pass;
    QString s_lang1;
    QString s_lang2;
    QString s_vshow; // active stream output string
    QString s_switchpath;
    QString s_vpath;
    bool s_showopt = true; // Stream > Output menu shown
    Five s_plab;           // output preset captions
    Five s_pstring;        // output preset strings
    QString s_boxroot;
    QString s_cone;
    QString s_startplay;
    QString Text1; // tree key of the channel played last (key s_lastplayed)
    QString s_audiolist;
    QString s_showrecordings;
    QString s_videolist;
    int s_mediaignore = 1; // check box state, 0 or 1

    // Check marks of menu entries.
    bool autotoggle = true;
    bool saveexit = false;
    bool chanlist = true;
    bool epgover = false;
    bool statbar = true;
    bool miniconter = false;
    bool msmedia = true;
    bool onatop = false;

    // Derived: base address of the web interface, and the preferred audio languages.
    QString login;
    QString Text6;

    void updateDerived();
};

// Main window position and size in twips.
struct WindowTwips
{
    double width = 0;
    double height = 0;
    double top = 0;
    double left = 0;
};
