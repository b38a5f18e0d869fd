#pragma once

#include "playback/ProgrammeMap.h"

#include <QString>
#include <array>

// Working state of the main window that is not a setting: what the window shows while it
// works, and the channel list's bookkeeping.
struct MainState
{
    QString Text2;       // number of tree nodes made from channels.txt by the last load
    QString Text3;       // last programme-map reply
    QString Text5;       // last guide reply
    QString Text8;       // name of the channel playing
    QString Text9;       // final path of the output file; a time-stamped fallback name at start
    QString Text10;      // status text of a running output
    QString nicertext;   // the channel's name as shown
    QString vlcstring;   // the player's address
    QString xs_slide;    // slider position dragged to, until the mouse button is released
    QString clicktime;   // time of day of the last mouse activation inside the picture
    int avindicator = 1; // 1 video, 0 sound only
    ProgrammeMap pids;   // PIDs of the service playing (Label2..Label8, Text4, Text7)

    // Status texts shown while the window works; the language file may replace them.
    std::array<QString, 11> transt = {
        QString(),
        QStringLiteral("Switching Channel"),
        QStringLiteral("Playing Audio Stream"),
        QStringLiteral("Setting Desktop Wallpaper"),
        QStringLiteral("Removing Desktop Wallpaper"),
        QStringLiteral("You are currently Working Offline and will not be able to communicate with the "
                       "Dreambox. You can change this setting from the File Menu of Internet Explorer. "
                       "There is no requirement to actually connect to the internet."),
        QStringLiteral("Starting Stream Output"),
        QStringLiteral("Stopping Stream Output"),
        QStringLiteral("No Information"),
        QStringLiteral("Outputing Stream Data"),
        QStringLiteral("No Stream Output"),
    };
};

// "9-5-7-" for 9:05:07: the time of day without leading zeros, each part followed by "-".
inline QString timeStampPrefix(int hour, int minute, int second)
{
    return QStringLiteral("%1-%2-%3-").arg(hour).arg(minute).arg(second);
}
