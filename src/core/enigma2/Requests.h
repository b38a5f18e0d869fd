#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace Enigma2 {

// One call to the receiver's web interface. OpenWebif takes any call as GET or as a POST form; the
// Dreambox web interface refuses a GET with arguments for calls that change the receiver's state
// (405) and, with its default security, wants sessionid= with every call under web/ (412).
struct WebRequest
{
    QByteArray path;                                          // below the web interface's root: "web/zap"
    std::vector<std::pair<QByteArray, QByteArray>> arguments; // names and escaped values
    bool changesState = false;                                // send it as a POST form

    // Whether the Dreambox web interface wants the session id with it.
    bool needsSession() const;
    // The arguments as a query or form body, with sessionid= when it needs one and one is given.
    QByteArray query(const QString& sessionId = {}) const;
    // Path and query of a GET ("web/zap?sRef=..."), to follow the web interface's address.
    QByteArray pathAndQuery(const QString& sessionId = {}) const;
};

// A value in a query or form as Twisted reads it back: UTF-8, and everything but letters, digits,
// "-._~:/" as %xx (Twisted splits arguments at "&" and ";" and reads "+" as a blank; a "%" of a
// reference's own escapes goes as %25).
QByteArray queryValue(const QString& value);

// How a folder's name goes to web/movielist. OpenWebif of mid-2025 (E2OpenPlugins line) reads the
// raw argument as Latin-1 and takes only "%uXXXX" escapes as Unicode, so a folder with letters
// outside ASCII, asked for in UTF-8, comes back empty there; asked for again with these escapes, it
// is found.
enum class FolderSpelling
{
    Utf8,
    UnicodeEscapes,
};

// The power commands of web/powerstate?newstate=.
enum class PowerCommand
{
    ToggleStandby = 0,
    DeepStandby = 1, // shuts the receiver down
    Reboot = 2,
    RestartGui = 3,
    Wake = 4, // leaves standby
    Standby = 5,
};

// Which part of a service's guide to ask for.
enum class GuideRange
{
    Whole, // web/epgservice: from the running event on
    Now,   // web/epgservicenow
    Next,  // web/epgservicenext
};

namespace Request {

// References go out exactly as the receiver sent them.
WebRequest zap(const QString& reference);
WebRequest services(const QString& reference); // web/getservices?sRef=
WebRequest guide(const QString& reference, GuideRange range = GuideRange::Whole);
WebRequest currentService(); // web/getcurrent
WebRequest deviceInfo();     // web/deviceinfo, also the detection request
WebRequest about();          // web/about
WebRequest session();        // web/session
WebRequest powerState();     // web/powerstate: the state only
WebRequest setPowerState(PowerCommand command);
// web/movielist, of the default folder when folder is empty; a folder ends in "/".
WebRequest movieList(const QString& folder = {}, FolderSpelling spelling = FolderSpelling::Utf8);
WebRequest locations();                        // web/getlocations
WebRequest currentLocation();                  // web/getcurrlocation
WebRequest fileListing(const QString& folder); // file?dir=
WebRequest file(const QString& path);          // file?file=: a file of the disk, with HTTP ranges

} // namespace Request

} // namespace Enigma2
