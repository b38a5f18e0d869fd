#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

// The receiver's event information reply (cgi-bin/getEIT) for the service it is tuned to:
// "result=ERROR" while it has none, else one record per event from "event_id=" on, whose next
// lines are "start_time=" (seconds since 1970 UTC, hexadecimal) and "duration=" (seconds,
// hexadecimal), followed by short and extended event descriptors.

struct EpgEvent
{
    QString eventId;
    quint32 startTime = 0;
    quint32 duration = 0; // seconds
    QString shortName, shortText;
    QString extendedName, extendedText; // every extended descriptor of the event, joined in order

    QString nameShown() const { return extendedName.isEmpty() ? shortName : extendedName; }
    QString descriptionShown() const { return extendedText.isEmpty() ? shortText : extendedText; }
};

// More events than the guide panel shows (a receiver sends the running and the next one).
constexpr int MaxGuideEvents = 200;

struct EpgReply
{
    std::vector<EpgEvent> events;
    bool complete = true; // false when a malformed record ended the reading; events holds those before it
};

// True when characters 8-12 read "ERROR": ask again later.
bool isGuideError(const QByteArray& reply);

// The events of the reply, the first maxEvents of them at most.
EpgReply parseEit(const QByteArray& reply, int maxEvents = MaxGuideEvents);

// Local time of a count of seconds since 1970 UTC, shifted by the offset from UTC in force now
// (bigytime): the offset of the moment of the call serves every event, whatever its date.
QDateTime localStartTime(qint64 secondsSince1970, int utcOffsetSeconds);

// The block shown in the guide panel for one event, lines ending in CR LF.
QString guideBlock(const EpgEvent& event, const QDateTime& localStart);
