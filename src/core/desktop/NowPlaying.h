#pragma once

#include <QString>

// What plays, as the desktop sees it: its media controls and its screensaver.
struct NowPlaying
{
    enum class Status
    {
        Stopped,
        Playing,
        Paused,
    };

    int item = 0; // counts the items started: each is a track of its own
    Status status = Status::Stopped;
    QString name;         // the channel's or the file's
    QString event;        // the programme running on the channel, when the guide has told
    bool isFile = false;  // a file of the receiver's disk: it has a length, and can be sought
    bool picture = false; // a picture shows: not radio, not music
    qint64 lengthUs = 0;  // a file's, once known
    qint64 positionUs = 0;

    bool hasItem() const { return item > 0; }
    bool operator==(const NowPlaying&) const = default;
};
