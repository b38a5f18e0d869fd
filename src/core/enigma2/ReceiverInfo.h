#pragma once

#include "core/enigma2/EventList.h"
#include "core/enigma2/ServiceReference.h"

#include <optional>

namespace Enigma2 {

// What the receiver reports of the service its own screen shows (web/getcurrent, and the service
// part of web/about). PIDs and stream ids are empty where the receiver writes "N/A" or a value
// no PID can have (its standby replies are garbage of that kind).
struct CurrentService
{
    std::optional<ServiceReference> reference; // URL-unquoted as the page needs
    QString name;                              // the extra round of escaping undone
    QString provider;
    int videoWidth = 0;
    int videoHeight = 0;
    bool wideScreen = false;
    std::optional<int> videoPid, audioPid, pcrPid, pmtPid, teletextPid;
    std::optional<int> tsid, onid, sid;
    std::vector<Event> events; // the running and the next event (getcurrent only)
};

// The e2currentserviceinformation page (web/getcurrent).
Parsed<CurrentService> parseCurrentService(const QByteArray& reply);

// Which web interface the receiver runs: OpenWebif (either line) or the Dreambox web interface of
// DreamOS receivers, which wants a session id and POST for calls that change its state.
enum class WebInterface
{
    OpenWebif,
    DreamboxWebInterface,
};

struct Tuner
{
    QString name;  // "Tuner A"
    QString model; // "BCM45308X (DVB-S2X)"
};

// The receiver itself (web/deviceinfo, web/about).
struct ReceiverInfo
{
    QString model;               // e2devicename or e2model: "Ultimo4K"
    QString webInterfaceVersion; // "OWIF 2.2.4", or "1.9.1" from the Dreambox web interface
    QString imageVersion;        // "7.4.20240610"
    QString distribution;        // "openatv"; empty on the Dreambox web interface
    QString enigmaVersion;
    QString oeVersion;
    std::vector<Tuner> tuners;

    // OpenWebif writes its version with "OWIF" in front; the Dreambox web interface writes it bare.
    WebInterface webInterface() const;
};

// The e2deviceinfo page (web/deviceinfo).
Parsed<ReceiverInfo> parseDeviceInfo(const QByteArray& reply);

struct About
{
    ReceiverInfo receiver;
    CurrentService service; // without events
};

// The e2abouts page (web/about).
Parsed<About> parseAbout(const QByteArray& reply);

} // namespace Enigma2
