#pragma once

#include <QString>

// Where the player takes a stream from: a live stream port of the receiver (HTTP) or a file of
// its disk (FTP). Kept in pieces so that each use gets its own form: the player's, with the
// login; the one shown to the user, with the password hidden; and the one handed to other
// programs, without a login where the stream needs none.
struct StreamAddress
{
    enum class Scheme
    {
        Http,
        Ftp,
    };
    Scheme scheme = Scheme::Http;
    QString user;
    QString password;
    QString host;
    QString port;             // empty: the scheme's own
    QString encodedPath;      // after the "/" that follows the host, already in its address form
    bool loginNeeded = false; // false: the stream is served to anyone who asks (live TV and radio)

    bool isEmpty() const { return host.isEmpty(); }
    QString forPlayer() const;  // vlcstring: with the user name and password
    QString forDisplay() const; // the password as "****"
    QString forHandoff() const; // the player's form, without the login where none is needed

    bool operator==(const StreamAddress&) const = default;

private:
    QString withUserInfo(const QString& userInfo) const;
};
